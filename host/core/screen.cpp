/*
 * Keeps screen state, opened links and the frame rate setting as services of the current World, so
 * each World has its own values. The setters only store what was asked; nothing here touches a
 * window. OpenURL is the exception that reaches outside, by starting a separate process for links
 * that pass its check.
 */
#include "host/core/screen.h"

#include <sys/wait.h>
#include <unistd.h>

#include "host/core/log.h"
#include "host/core/trace.h"
#include "host/core/world.h"

namespace host {

namespace {
ScreenState& state() { return World::require().service<ScreenState>(); }

struct FrameRateSetting {
    int fps = -1;
};

// Only plain http(s) links leave the game, handed to xdg-open as one argument with no shell.
bool isWebLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    // Bytes are read as unsigned so that those above 0x7f pass; as negative chars they would count
    // as below a space and be refused.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}
} // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
bool Screen::fullScreen() { return state().fullScreen; }
void Screen::setFullScreen(bool on) { state().fullScreen = on; }
ScreenOrientation Screen::orientation() { return state().orientation; }
void Screen::setOrientation(ScreenOrientation o) { state().orientation = o; }
void Screen::setSleepTimeout(int t) { state().sleepTimeout = t; }
void Screen::requestWindowSize(int width, int height) {
    // Both sides must be positive, so half a request never replaces an earlier one.
    if (width <= 0 || height <= 0) return;
    state().requestedWidth = width;
    state().requestedHeight = height;
}
void Screen::requestVsync(bool on) { state().requestedVsync = on ? 1 : 0; }
void Screen::setSize(int width, int height) {
    state().width = width;
    state().height = height;
}

void Application::Quit() { World::require().requestQuit(); }

void Application::OpenURL(const std::string& url) {
    World& world = World::require();
    // Recorded and traced before the check, so refused links show up as well.
    world.service<OpenedUrls>().urls.push_back(url);
    trace::emit("open_url", {{"url", url}});
    if (!isWebLink(url)) {
        log::warnf("OpenURL: not opening '{}': only http and https links are opened", url);
        return;
    }
    log::infof("OpenURL: {}", url);
    // An opener takes precedence over the browser, whatever openInBrowser says.
    if (auto& opener = world.service<OpenedUrls>().opener) {
        opener(url);
        return;
    }
    if (!world.service<OpenedUrls>().openInBrowser) return;
    // Double fork so the browser launcher never lingers as our child.
    pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The middle process exits at once, so the waitpid below returns quickly and the launcher
        // is left to the system to reap. _exit skips the exit handlers and stream flushing
        // inherited from the game.
        _exit(0);
    }
    if (child > 0) waitpid(child, nullptr, 0);
}

int Application::targetFrameRate() { return World::require().service<FrameRateSetting>().fps; }
void Application::setTargetFrameRate(int fps) { World::require().service<FrameRateSetting>().fps = fps; }

} // namespace host
