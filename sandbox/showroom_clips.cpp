/*
 * Steps through a list of clip names on a timer and cross-fades the object's Animation to each.
 * Start plays the first at once, and Update calls Next whenever an interval has passed.
 */
#include "sandbox/showroom_clips.h"

#include "host/anim/animation.h"
#include "host/core/time.h"

namespace sandbox {

void ShowroomClipCycler::Start() {
    clock_ = offset;
    Next();
}

void ShowroomClipCycler::Update() {
    clock_ += host::Time::deltaTime();
    if (interval > 0 && clock_ >= interval) {
        // Subtracting keeps the overshoot: 2.6 seconds of a 2.5 second interval starts the next at
        // 0.1.
        clock_ -= interval;
        Next();
    }
}

std::vector<std::string> ShowroomClipCycler::names() const {
    if (!clips.empty()) return clips;
    std::vector<std::string> all;
    if (auto anim = GetComponent<host::Animation>())
        for (int i = 0; i < anim->GetClipCount(); ++i)
            if (auto* s = anim->stateAt(i)) all.push_back(s->name);
    return all;
}

void ShowroomClipCycler::Next() {
    auto anim = GetComponent<host::Animation>();
    if (!anim) return;
    auto list = names();
    if (list.empty()) return;
    // index_ starts at -1, so the first call gives 0; with three clips, 2 wraps to 0.
    index_ = (index_ + 1) % int(list.size());
    current_ = list[size_t(index_)];
    anim->CrossFade(current_, fade);
    ++played_;
}

} // namespace sandbox
