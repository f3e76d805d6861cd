#pragma once
// Screen size and the application's face to the platform, read from the current World.
#include <functional>
#include <string>
#include <vector>

namespace host {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Held by the World as a service; the window backend keeps it up to date.
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    bool fullScreen = false;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = -1;
    // Asked of the window by the game; the window backend applies them on its next frame and
    // clears them (a window size while full screen waits for the window to leave it).
    int requestedWidth = 0, requestedHeight = 0;
    int requestedVsync = -1; // -1 nothing asked, else 0 or 1
};

struct Screen {
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    static void setFullScreen(bool on);
    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation o);
    static void setSleepTimeout(int t);
    // The window's size in screen pixels and its vertical sync, from the next frame on (no-ops
    // without a window).
    static void requestWindowSize(int width, int height);
    static void requestVsync(bool on);
    // Used by the backends and tests.
    static void setSize(int width, int height);
};

// Links opened by the game, kept so that tests and the trace can see them.
struct OpenedUrls {
    std::vector<std::string> urls;
    bool openInBrowser = false; // set by the window backend
    // Stands in for the desktop opener (tests): gets exactly the one argument xdg-open would.
    std::function<void(const std::string&)> opener;
};

struct Application {
    // Asks the host to end the run after the current frame.
    static void Quit();
    // Opens an external link (a browser in windowed runs; only logged and traced when headless).
    static void OpenURL(const std::string& url);
    static bool isMobilePlatform() { return false; }
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

} // namespace host
