#include "host/render/gl_context.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace host {

void requestGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into pictures of its own and only copies colour into the window, so
    // the window needs no depth or stencil (a window-sized buffer spared: 3.7 MB at 1280 x 720).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

namespace {
struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;
    bool tried = false;
};

Offscreen& offscreen() {
    static Offscreen o;
    return o;
}
} // namespace

bool OffscreenGl::ensure(std::string* why) {
    Offscreen& o = offscreen();
    if (!o.tried) {
        o.tried = true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            o.failure = std::string("no video: ") + SDL_GetError();
        } else {
            requestGlAttributes();
            o.window = SDL_CreateWindow("offscreen", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!o.window)
                o.failure = std::string("no window: ") + SDL_GetError();
            else if (!(o.context = SDL_GL_CreateContext(o.window)))
                o.failure = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        }
    }
    if (!o.context) {
        if (why) *why = o.failure;
        return false;
    }
    if (SDL_GL_GetCurrentContext() != o.context) SDL_GL_MakeCurrent(o.window, o.context);
    return true;
}

} // namespace host
