/*
 * Turns one finger on the screen into a direction and a force that axis() reports. Start finds the
 * ring and the knob and converts the screen ratios to pixels; until that succeeds, Update does
 * nothing. While active, Update follows the finger whose id is in lastFingerId, and
 * showThumbFinger computes the output from its offset to the ring's centre. Reset lets go of the
 * finger, zeroes the output and starts the glide and fades, which run as coroutines across later
 * frames. Their running flags keep the per-frame code from starting them twice.
 */
#include "controls/joystick_circle.h"

#include <algorithm>
#include <cmath>

#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/input/input.h"

namespace game {

using host::Vector2;

namespace {
constexpr float kEMinusOne = 1.7182817f;    // e - 1: the exponential curve reaches 1 at the rim
constexpr float kFadeInStepSeconds = 0.01f; // game time between the steps of a fade-in
} // namespace

void JoystickCircle::Start() {
    // The first two screen textures among the children: the ring, then the knob.
    for (int i = 0; i < transform().childCount() && !thumbFinger; ++i) {
        host::Ref<host::GUITexture> element =
            transform().GetChild(i).gameObject().GetComponent<host::GUITexture>();
        if (!element) continue;
        if (!thumbArea)
            thumbArea = element;
        else
            thumbFinger = element;
    }
    ready_ = thumbArea && thumbFinger;
    if (!ready_) {
        host::log::warnf(
            "JoystickCircle on \"{}\": needs two GUITexture children (ring, knob); the stick stays idle",
            gameObject().name);
        return;
    }
    // Read before the end of Start may zero them, because these are the values a fade-in returns
    // to.
    alphaInitialThumbArea = thumbArea->color.a;
    alphaInitialThumbFinger = thumbFinger->color.a;

    const float w = float(host::Screen::width()), h = float(host::Screen::height());
    areaAvailable = {areaAvailableRatio.x * w, areaAvailableRatio.y * h, areaAvailableRatio.width * w,
                     areaAvailableRatio.height * h};
    touchOffset = {touchOffsetRatio.x * w, touchOffsetRatio.y * h};
    radiusThumbArea = radiusThumbAreaRatio * w;
    // Without a usable radius ratio, half the ring's width serves: a scale of 0.2 on a 1280 pixel
    // screen gives 128.
    if (!(radiusThumbArea > 0)) radiusThumbArea = thumbArea->transform().localScale().x * w * 0.5f;
    const host::Vector3 anchor = thumbArea->transform().position();
    positionInitialThumbArea = {anchor.x * w, anchor.y * h};

    if (!isThumbAreaAlwaysVisible) thumbArea->color.a = 0;
    if (!isThumbFingerAlwaysVisible) thumbFinger->color.a = 0;
}

void JoystickCircle::Update() {
    if (!ready_) return;
    // An inactive stick is reset once; isResetPreviously then holds back further calls until
    // touches are handled again.
    if (isActive) {
        TouchControlForJoystick();
    } else if (!isResetPreviously) {
        Reset();
        isResetPreviously = true;
    }
}

void JoystickCircle::Disable() { gameObject().SetActive(false); }

void JoystickCircle::TouchControlForJoystick() {
    if (!ready_) return;
    const std::vector<host::Touch>& touches = host::Input::touches();
    if (touches.empty()) {
        if (!isResetPreviously) {
            Reset();
            isResetPreviously = true;
        }
        return;
    }
    isResetPreviously = false;
    // Cleared each frame and set only by the touch that grabs or holds the stick, so after the
    // loop it tells whether the stick is still held.
    hasTouchOnButton = false;
    for (const host::Touch& touch : touches) {
        // The offset shifts where the stick sees the finger, but the area test below uses the
        // unshifted position.
        touchPositionFinger = touch.position - touchOffset;
        isHitOnRect = areaAvailable.Contains(touch.position);
        if (!isHitOnRect) {
            // Leaving the area counts as letting go. Reset sets lastFingerId to -1, so a finger
            // later in the list can take the stick in the same frame.
            if (touch.fingerId == lastFingerId) {
                Reset();
                isResetPreviously = true;
            }
            continue;
        }
        if (lastFingerId == -1) {
            hasTouchOnButton = true;
            lastFingerId = touch.fingerId;
            // A grab takes the knob back from a glide still under way.
            if (glide_.running) StopCoroutine(glide_.handle), glide_.running = false;
            if (!isThumbAreaAlwaysVisible)
                startFade(thumbArea, timeFadeInThumbArea, alphaInitialThumbArea, true);
            if (!isThumbFingerAlwaysVisible)
                startFade(thumbFinger, timeFadeInThumbFinger, alphaInitialThumbFinger, true);
            if (isDynamicLocation)
                showThumbArea(touchPositionFinger);
            else
                showThumbFinger(touchPositionFinger);
        } else if (touch.fingerId == lastFingerId) {
            hasTouchOnButton = true;
            showThumbFinger(touchPositionFinger);
        }
        // Any other finger inside the area is left alone.
    }
    // A lifted finger is noticed here when others remain down, as no touch carries its id any
    // more. Another finger already in the area can grab the stick on the next frame.
    if (!hasTouchOnButton) {
        Reset();
        isResetPreviously = true;
    }
}

// Moves ring and knob to the finger as fractions of the screen (x = 320 of 1280 becomes 0.25),
// keeping their depth. It computes no output; showThumbFinger does so from the next frame on.
void JoystickCircle::showThumbArea(Vector2 p) {
    const float w = float(host::Screen::width()), h = float(host::Screen::height());
    for (host::GUITexture* element : {thumbArea.get(), thumbFinger.get()}) {
        if (!element) continue;
        host::Vector3 at = element->transform().position();
        element->transform().setPosition({p.x / w, p.y / h, at.z});
    }
    positionInitialThumbArea = p;
}

void JoystickCircle::showThumbFinger(Vector2 p) {
    const Vector2 c = positionInitialThumbArea;
    const float d = Vector2::Distance(p, c);
    const float r = radiusThumbArea;
    // With x as the first argument the angle starts at straight up and grows to the right, so sine
    // gives x and cosine y. A finger directly to the right gives pi/2 and the direction (1, 0).
    outputAngleRad = std::atan2(p.x - c.x, p.y - c.y);
    outputXY = {std::sin(outputAngleRad), std::cos(outputAngleRad)};
    // Beyond the rim the force stays at 1 and the knob stops on the circle, still pointing at the
    // finger.
    if (d > r) {
        outputForce = 1;
        if (thumbFinger) {
            thumbFinger->pixelInset.x = r * std::sin(outputAngleRad);
            thumbFinger->pixelInset.y = r * std::cos(outputAngleRad);
        }
    } else {
        const float f = r > 0 ? d / r : 0;
        // Each curve runs from 0 at the centre to 1 at the rim, so the force does not jump there.
        // Halfway out, Linear gives 0.5, Cubic, which squares, 0.25 and Exponential about 0.38.
        switch (forceOutputType) {
        case OutputForceType::Linear:
            outputForce = f;
            break;
        case OutputForceType::Cubic:
            outputForce = f * f;
            break;
        case OutputForceType::Exponential:
            outputForce = (std::exp(f) - 1) / kEMinusOne;
            break;
        default:
            host::log::infof("Error - Unknown output force Type {}", int(forceOutputType));
            break;
        }
        if (thumbFinger) {
            thumbFinger->pixelInset.x = p.x - c.x;
            thumbFinger->pixelInset.y = p.y - c.y;
        }
    }
    // The linked stick is active only while this one is held: it is switched on here and off again
    // by Reset.
    if (otherJoystickToControl && !otherJoystickToControl->isActive) otherJoystickToControl->isActive = true;
}

void JoystickCircle::Reset() {
    if (otherJoystickToControl) otherJoystickToControl->isActive = false;
    // Reset runs every frame while fingers touch elsewhere; the glide and the fades already
    // under way carry on rather than starting over, so the knob still arrives on time.
    if (!glide_.running) {
        // Raised before the start because the coroutine lowers it at its end; raised afterwards,
        // it could overwrite that for a glide that ends without waiting, as when the knob is gone.
        glide_.running = true;
        glide_.handle = StartCoroutine(ReturnBackThumbFingerToOrigin(timeReturnBackOrigin));
    }
    outputForce = 0;
    outputAngleRad = 0;
    lastFingerId = -1;
    outputXY = {0, 0};
    if (!isThumbAreaAlwaysVisible) startFade(thumbArea, timeFadeOutThumbArea, 0, false);
    if (!isThumbFingerAlwaysVisible) startFade(thumbFinger, timeFadeOutThumbFinger, 0, false);
}

host::Sequence JoystickCircle::ReturnBackThumbFingerToOrigin(float timeToReturnBack) {
    if (thumbFinger) {
        const float x0 = thumbFinger->pixelInset.x, y0 = thumbFinger->pixelInset.y;
        float t = 0;
        while (t <= timeToReturnBack) {
            // Time advances before the move, so the pass that exceeds the duration clamps p to 1
            // and lands exactly on 0. From 40 pixels over 0.1 s in 0.04 s frames the knob goes to
            // 24, 8 and 0.
            t += host::Time::deltaTime();
            const float p = timeToReturnBack > 0 ? std::clamp(t / timeToReturnBack, 0.0f, 1.0f) : 1.0f;
            if (!thumbFinger) break;
            thumbFinger->pixelInset.x = x0 - p * x0;
            thumbFinger->pixelInset.y = y0 - p * y0;
            co_await host::NextFrame{};
        }
    }
    glide_.running = false;
}

// Ring and knob have separate records, so a fade of one never stops the other's.
JoystickCircle::Running& JoystickCircle::fadeOf(const host::GUITexture* element) {
    return element == thumbArea.get() ? areaFade_ : fingerFade_;
}

// A new fade of an element replaces the one running on it, so a grab during a fade-out cannot
// be undone by the fade-out ending later; a fade-out already running is left to finish.
void JoystickCircle::startFade(host::Ref<host::GUITexture> element, float time, float alpha, bool in) {
    if (!element) return;
    Running& fade = fadeOf(element.get());
    if (fade.running && !in && !fade.fadingIn) return;
    // A stopped coroutine does not reach its last line, so its record is taken over here by the
    // new fade.
    if (fade.running) StopCoroutine(fade.handle);
    fade.running = true;
    fade.fadingIn = in;
    fade.handle =
        StartCoroutine(in ? FadeInSequence(element, time, alpha) : FadeOutSequence(element, time, alpha));
}

host::Sequence JoystickCircle::FadeInSequence(host::Ref<host::GUITexture> element, float time, float alpha) {
    co_await fadeSteps(element, time, alpha, true);
}

host::Sequence JoystickCircle::FadeOutSequence(host::Ref<host::GUITexture> element, float time, float alpha) {
    co_await fadeSteps(element, time, alpha, false);
}

// Both fades move the alpha from where it is to the target in proportion to the time gone; a
// fade-in steps every 0.01 s of game time, a fade-out every frame. The colour stays.
host::Sequence JoystickCircle::fadeSteps(host::Ref<host::GUITexture> element, float time, float alpha,
                                         bool in) {
    Running& fade = fadeOf(element.get());
    if (element) {
        const float a0 = element->color.a;
        float t = 0;
        while (t <= time && element) {
            t += host::Time::deltaTime();
            const float k = time > 0 ? std::min(t / time, 1.0f) : 1.0f;
            // From alpha 0 to 0.5 over 0.2 s, 0.05 s gives k = 0.25 and an alpha of 0.125. The
            // element is tested again on each pass, as it may be gone after a wait.
            element->color.a = a0 + k * (alpha - a0);
            if (in)
                co_await host::WaitForSeconds{kFadeInStepSeconds};
            else
                co_await host::NextFrame{};
        }
        if (element) element->color.a = alpha;
    }
    fade.running = false;
}

// With the finger halfway to the right on the Linear curve, "Horizontal" is 0.5 and "Vertical"
// about 0; other names give 0.
float JoystickCircle::axis(std::string_view name) const {
    if (name == "Horizontal") return outputXY.x * outputForce;
    if (name == "Vertical") return outputXY.y * outputForce;
    return 0;
}

} // namespace game
