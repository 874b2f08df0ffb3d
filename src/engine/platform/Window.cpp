/*
 * Owns the one native window and its OpenGL ES context, and turns SDL events into input, focus,
 * pause and quit calls. Open creates the window at once, or when headless leaves that to the first
 * MakeCurrent. PumpEvents drains the event queue, and size changes meet in SetSize, which raises
 * Resized. Positions passed to the input are in pixels with y up.
 */
#include "engine/platform/Window.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <optional>

namespace Engine {

namespace {

constexpr float REFERENCE_DPI = 132;
constexpr float REFERENCE_HEIGHT = 768;

// Open fills the first four fields by position, so a change in their order must be made there too;
// the two neighbouring flags would swap without a compile error.
struct NativeWindow {
    std::string Title;
    Vector2Int Size{1024, 768};
    bool IsHeadless = true;
    bool IsFullscreen = false;
    bool IsSleepAllowed = true;
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;

    static NativeWindow& Get() {
        // The object is not destroyed, so calls made while the process exits still find it.
        static auto* window = new NativeWindow;
        return *window;
    }

    [[noreturn]] static void Fail(std::string_view what) { throw Error(fmt::format("{}: {}", what, SDL_GetError())); }

    void StartVideo() const {
        // Emulation doubles every tap, and automatic capture loses touch-ups.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
        // The click that brings the window to the front also counts as a click in the app.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // SDL would otherwise hold off the screen saver from the start, against the initial
        // IsSleepAllowed.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // On X11, GLX rather than EGL: there the software renderer shows each picture through memory that it shares
        // with the display, where EGL sends all of its pixels down the display's socket, a screenful every picture.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        if (IsHeadless) {
            // Override priority wins even over the SDL_VIDEODRIVER environment variable.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            // Without SDL's handlers an interrupt signal keeps its usual effect instead of
            // becoming a quit event.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        } else if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
            throw Error("There is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display");
        // SDL may settle on the offscreen driver when a display is named but does not answer, and
        // the app would run unseen. Someone who sets SDL_VIDEODRIVER has chosen the driver, so
        // that is let through.
        if (!IsHeadless && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" &&
            !SDL_getenv("SDL_VIDEODRIVER"))
            throw Error("There is no display: the one named cannot be opened");

        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before either.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    }

    void Create() {
        // A context already exists when a headless window is being replaced. Video is then
        // running, and the same context is bound to the new window, so its textures and buffers
        // survive.
        if (!Context) StartVideo();
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (IsFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        Handle = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Size.x, Size.y, flags);
        if (!Handle) Fail("The window cannot be opened");
        if (!Context) Context = SDL_GL_CreateContext(Handle);
        if (!Context || SDL_GL_MakeCurrent(Handle, Context) != 0) Fail("OpenGL ES 3.0 is not available");
        // A headless window keeps the size it was asked for; the rest concerns a visible one.
        if (IsHeadless) return;
        SDL_GL_SetSwapInterval(1);
        SDL_SetWindowMinimumSize(Handle, 320, 240);
        // Full screen or a dense display can give another size in pixels than was requested, and
        // Resized is then raised during Open.
        ReadSize();
    }

    void SetSize(Vector2Int size) {
        // At least one pixel each way, so that code dividing by the size never meets a zero.
        size = glm::max(size, Vector2Int(1));
        // The new size is stored before the event, so listeners already read it from GetSize. An
        // unchanged size raises nothing.
        if (std::exchange(Size, size) != size) Guarded("Window.Resized", Window::Resized);
    }

    void ReadSize() {
        Vector2Int size;
        // This is in pixels, which on a dense display outnumber the units of the window size.
        SDL_GL_GetDrawableSize(Handle, &size.x, &size.y);
        SetSize(size);
    }

    /// From 0..1 with y down, to pixels with y up.
    Vector2 ToPixels(float x, float y) const { return Vector2(x, 1 - y) * Vector2(Size); }

    Vector2 MouseToPixels(int x, int y) const {
        Vector2Int points;
        SDL_GetWindowSize(Handle, &points.x, &points.y);
        // Mouse positions come in window units, and the half aims at the middle of one. With 1000
        // by 500 units over 2000 by 1000 pixels, (0, 0) becomes the ratio (0.0005, 0.001) and then
        // the pixel position (1, 999).
        const Vector2 ratio = (Vector2(x, y) + 0.5f) / Vector2(points);
        return ToPixels(ratio.x, ratio.y);
    }

    // Keys without an entry give nothing here; typed characters arrive separately as text events.
    static std::optional<eKey> ToKey(SDL_Keycode code) {
        switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return eKey::BACK;
        case SDLK_LEFT: return eKey::LEFT;
        case SDLK_RIGHT: return eKey::RIGHT;
        case SDLK_UP: return eKey::UP;
        case SDLK_DOWN: return eKey::DOWN;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return eKey::SUBMIT;
        case SDLK_SPACE: return eKey::SPACE;
        case SDLK_TAB: return eKey::TAB;
        case SDLK_BACKSPACE: return eKey::BACKSPACE;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return eKey::CONTROL;
        default: return std::nullopt;
        }
    }

    void HandleKey(const SDL_KeyboardEvent& event) {
        // A held key counts as one press. Repeated characters still come through the text events.
        if (event.repeat) return;
        const bool isDown = event.state == SDL_PRESSED;
        if (const auto key = ToKey(event.keysym.sym)) InputFeed::Key(*key, isDown);
        if (isDown && event.keysym.sym == SDLK_F11) Window::SetFullscreen(!IsFullscreen);
    }

    void HandleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: ReadSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, so both events end the pause.
        case SDL_WINDOWEVENT_MAXIMIZED: Application::SetPaused(false); break;
        default: break;
        }
    }

    void HandleEvent(const SDL_Event& event) {
        // This only names a member of the event union; it is read in the finger cases alone, where
        // it is the valid one.
        const SDL_TouchFingerEvent& finger = event.tfinger;
        switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_DISPLAYEVENT: Guarded("Screen.DisplaysUpdated", Screen::DisplaysUpdated); break;
        case SDL_WINDOWEVENT: HandleWindow(event.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_TEXTINPUT: InputFeed::Text(event.text.text); break;
        case SDL_FINGERDOWN: InputFeed::FingerDown(finger.fingerId, ToPixels(finger.x, finger.y)); break;
        case SDL_FINGERMOTION: InputFeed::FingerMove(finger.fingerId, ToPixels(finger.x, finger.y)); break;
        case SDL_FINGERUP: InputFeed::FingerUp(finger.fingerId, ToPixels(finger.x, finger.y)); break;
        case SDL_MOUSEMOTION: InputFeed::MouseMove(MouseToPixels(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL: InputFeed::MouseWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // The position goes first, so that the press or release lands where it happened and
            // not at the last motion.
            InputFeed::MouseMove(MouseToPixels(event.button.x, event.button.y));
            InputFeed::MouseButton(event.button.state == SDL_PRESSED);
            // So that a drag that leaves the window still ends.
            SDL_CaptureMouse(event.button.state == SDL_PRESSED ? SDL_TRUE : SDL_FALSE);
            break;
        default: break;
        }
    }
};

}

Vector2Int Window::GetSize() { return NativeWindow::Get().Size; }
float Window::GetAspect() { return GetSafeArea().width / GetSafeArea().height; }
// 132 up to a height of 768, then in proportion: a height of 1536 gives 264.
float Window::GetDpi() { return REFERENCE_DPI * std::max(1.0f, GetSafeArea().height / REFERENCE_HEIGHT); }
Rect Window::GetSafeArea() { return Rect::FromMinMax({0, 0}, GetSize()); }

void Window::Resize(Vector2Int size) {
    Guarded("Window.Resizing", Resizing);
    NativeWindow& window = NativeWindow::Get();
    if (!window.IsHeadless) {
        // The stored size is left alone here; it follows when SDL reports the change and ReadSize
        // runs.
        SDL_SetWindowSize(window.Handle, size.x, size.y);
        return;
    }
    // An offscreen surface cannot change its size, so the context moves to a new one.
    SDL_Window* old = window.Handle;
    // Create takes the size from this field, so the new one must be in place before it. Without a
    // window yet, only the size changes.
    const Vector2Int before = std::exchange(window.Size, size);
    if (old) {
        window.Create();
        // Destroyed only after Create has made the context current on the new window.
        SDL_DestroyWindow(old);
    }
    // The former size is put back so that SetSize sees a difference and raises Resized, now that
    // the new surface is ready.
    window.Size = before;
    window.SetSize(size);
}

bool Window::IsFullscreen() { return NativeWindow::Get().IsFullscreen; }

void Window::SetFullscreen(bool isFullscreen) {
    Guarded("Window.Resizing", Resizing);
    NativeWindow& window = NativeWindow::Get();
    // Kept when headless as well, where it changes no window but is still what IsFullscreen
    // answers.
    window.IsFullscreen = isFullscreen;
    if (!window.IsHeadless) SDL_SetWindowFullscreen(window.Handle, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Minimize() {
    NativeWindow& window = NativeWindow::Get();
    // Without a window the program goes to the background all the same, until it is restored.
    if (window.IsHeadless || !window.Handle)
        Application::SetPaused(true);
    else
        SDL_MinimizeWindow(window.Handle);
}

void Window::MakeCurrent() {
    // Does nothing once a context exists. For a headless run this is where SDL video starts, so
    // one that draws nothing does without it.
    if (!HasContext()) NativeWindow::Get().Create();
}

bool Window::HasContext() { return NativeWindow::Get().Context != nullptr; }
void* Window::GetGlFunction(const char* name) { return SDL_GL_GetProcAddress(name); }
bool Window::IsScreenSleepAllowed() { return NativeWindow::Get().IsSleepAllowed; }

void Window::SetScreenSleepAllowed(bool isAllowed) {
    NativeWindow::Get().IsSleepAllowed = isAllowed;
    if (isAllowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void Window::Open(const ApplicationOptions& options) {
    NativeWindow& window = NativeWindow::Get();
    // Replaces the whole state, including the handles, which become null. A window that is still
    // open must be closed first.
    window = {options.Title, options.WindowSize, options.IsHeadless, options.IsFullscreen};
    if (!options.IsHeadless) window.Create();
}

void Window::Close() {
    NativeWindow& window = NativeWindow::Get();
    if (!window.Handle) return;
    // The context goes before its window. Both fields are cleared, so a second Close returns early
    // and HasContext turns false.
    SDL_GL_DeleteContext(std::exchange(window.Context, nullptr));
    SDL_DestroyWindow(std::exchange(window.Handle, nullptr));
    // Ends all of SDL, not just video, so other users of SDL must be finished by now.
    SDL_Quit();
}

void Window::PumpEvents(int waitMilliseconds) {
    // With a null event SDL leaves what it finds in the queue: the wait ends early on input, and
    // the loop below still handles it.
    if (waitMilliseconds > 0) SDL_WaitEventTimeout(nullptr, waitMilliseconds);
    InputFeed::Look();
    for (SDL_Event event; SDL_PollEvent(&event);)
        NativeWindow::Get().HandleEvent(event);
}

void Window::Present() {
    // With the swap interval of 1 this can wait for the display's refresh. A headless run has
    // nothing to show and may not even have a window.
    if (!NativeWindow::Get().IsHeadless) SDL_GL_SwapWindow(NativeWindow::Get().Handle);
}

}
