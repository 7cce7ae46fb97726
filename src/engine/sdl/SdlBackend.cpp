/*
 * Shows a scene through an SDL renderer, in a window or, when none can be had, in a plain memory
 * surface, and feeds SDL's events back to the scene. Init makes the renderer, then Attach hooks
 * event polling and, if wanted, drawing into the scene's frame loop, which Run steps. A draw
 * collects the scene's draw list, turns it into a list of words and skips the work when those
 * match the last drawn frame. Otherwise it paints the items in order from cached image and text
 * textures. Screenshots read the same renderer back.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/scene/Graphic.h"

namespace kestro::engine {

namespace {
// True when a window is not to be tried. The driver names are tested first, so "dummy" or
// "offscreen" wins even when a display is set; otherwise one of the two display variables is
// enough, and an empty value still counts as set.
bool NoDisplay() {
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && (std::strcmp(drv, "offscreen") == 0 || std::strcmp(drv, "dummy") == 0)) return true;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

Uint8 ToByte(float v) {
    return Uint8(std::lround(Clamp01(v) * 255.0f));
}

Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            break;
    }
    // Works by offset, so F1 to F12 must stay consecutive in Key: F5 is four past SDLK_F1 and
    // becomes Key::F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    // SDL's codes for printable keys are their ASCII values, letters in lower case, and they pass
    // through unchanged, so the A key arrives as 97.
    if (k >= 32 && k < 127) return Key(k);
    return Key::Unknown;
}
}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    // Set once SDL's video and events have started, and it stays set when Init then falls back to
    // offscreen, so the shutdown is still matched and events are still polled.
    bool sdlInited = false;
    bool offscreen = false;
    struct Tex {
        SDL_Texture* tex = nullptr;
        uint64_t version = 0;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    // Keyed by the image's address; the version and size kept in the entry tell whether the
    // uploaded pixels are still current.
    std::unordered_map<const ImageData*, Tex> images;
    std::unordered_map<std::string, Tex> texts;
    // Counts drawn frames only, skipped ones left out. Trim measures a texture's age by it, so a
    // still scene does not age its textures.
    int64_t frame = 0;
    std::vector<DrawItem> items;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    // Kept between calls so that building a lookup key reuses the same storage.
    std::string textKey;
    // Everything the last drawn frame was drawn from; a frame that would draw the same is skipped.
    std::vector<uint32_t> drawn, drawing;
    bool mustDraw = true;  // nothing drawn yet, or the window's picture was lost

    // The order matters: destroying a renderer also frees its textures, so they go first, and the
    // software renderer draws into the surface, so the surface outlives it. The subsystems close
    // last, and only if Init started them.
    ~Impl() {
        for (auto& [k, t] : images) SDL_DestroyTexture(t.tex);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (sdlInited) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Returns the cached texture while version and size match, and otherwise uploads the image
    // anew. Pixels changed in place without a new version keep showing the old upload. An empty
    // image or a failed creation gives null, which the caller draws as a plain coloured shape.
    SDL_Texture* ImageTexture(const ImageData& img, uint64_t version) {
        auto& t = images[&img];
        t.lastUsed = frame;
        if (t.tex && t.version == version && t.w == img.width && t.h == img.height) return t.tex;
        if (t.tex) SDL_DestroyTexture(t.tex);
        t.tex = nullptr;
        if (img.Empty()) return nullptr;
        t.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                  img.height);
        if (!t.tex) return nullptr;
        SDL_UpdateTexture(t.tex, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        t.version = version;
        t.w = img.width;
        t.h = img.height;
        return t.tex;
    }

    // Finds or renders one line of text as a texture. The pointer stays good while other lines are
    // added, since an unordered_map does not move its elements, and ends when Trim erases the
    // entry. A failure gives null and is not remembered, so the next drawn frame tries again.
    Tex* TextTexture(TtfFont& font, const std::string& line, int px, bool bold) {
        std::string& key = textKey;
        // Size 24 and the text Score give "24:Score", or "24b:Score" in bold. The size is all
        // digits, so the first character after it tells the two apart whatever the text holds.
        key.assign(std::to_string(px)).append(bold ? "b:" : ":").append(line);
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        TTF_Font* face = font.Face(px, bold);
        if (!face) return nullptr;
        // Rendered in white because the colour is multiplied in when drawing; one texture then
        // serves a line in any colour or fade.
        SDL_Surface* s = TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        Tex t;
        t.tex = SDL_CreateTextureFromSurface(renderer, s);
        t.w = s->w;
        t.h = s->h;
        t.lastUsed = frame;
        SDL_FreeSurface(s);
        if (!t.tex) return nullptr;
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        return &(texts[key] = t);
    }

    // Drops textures not drawn for a while (texts change often: counters, timers).
    void Trim() {
        // Draw calls this on each 60th drawn frame, so a text last used on frame 10 survives frame
        // 120 (age 110) and goes at frame 180 (age 170). Images get a longer limit than texts.
        // Erasing returns the next iterator, hence no increment in that branch.
        for (auto it = texts.begin(); it != texts.end();)
            if (frame - it->second.lastUsed > 120) {
                SDL_DestroyTexture(it->second.tex);
                it = texts.erase(it);
            } else {
                ++it;
            }
        for (auto it = images.begin(); it != images.end();)
            if (frame - it->second.lastUsed > 600) {
                SDL_DestroyTexture(it->second.tex);
                it = images.erase(it);
            } else {
                ++it;
            }
    }
};

// The font is built from the stored options, not from the moved-from parameter, so options_ has to
// be declared before font_ in the class.
SdlBackend::SdlBackend(SdlOptions options, EngineLog* log)
    : options_(std::move(options)),
      log_(log),
      font_(options_.fontPath, options_.boldFontPath),
      impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
SdlBackend::~SdlBackend() = default;

int64_t SdlBackend::DrawnFrames() const {
    return impl_->frame;
}

bool SdlBackend::Offscreen() const {
    return impl_->offscreen;
}

// Tries a window first and falls back to a memory surface, so a missing display is a warning and
// not a failure. It returns false only when the offscreen surface or its renderer cannot be made.
// A missing font is only warned about.
bool SdlBackend::Init(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (log_) log_->Error(why);
        return false;
    };
    int w = std::max(1, options_.width), h = std::max(1, options_.height);
    bool offscreen = options_.offscreen || NoDisplay();
    if (!offscreen) {
        // Quit signals are the game's (engine/QuitSignals.h): one path for SIGTERM, SIGINT and SIGHUP alike.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The hint above has to come first, as SDL reads it while its event system starts.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            impl_->sdlInited = true;
            Uint32 flags = SDL_WINDOW_SHOWN | (options_.resizable ? SDL_WINDOW_RESIZABLE : 0);
            impl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, w, h, flags);
            if (impl_->window) {
                Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
                impl_->renderer = SDL_CreateRenderer(impl_->window, -1, rflags);
                // Without an accelerated renderer the window is kept and SDL's software one is
                // tried before giving the window up.
                if (!impl_->renderer)
                    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
            }
            if (impl_->renderer) SDL_StartTextInput();
        }
        // Reached when SDL, the window or both renderers failed. The error text is read before the
        // window is destroyed, since that call may replace it. The window pointer is cleared
        // because RenderFrame and Screenshot take it to mean that there is something to present.
        if (!impl_->renderer) {
            if (log_) log_->Warning(std::string("No window (") + SDL_GetError() + "); drawing offscreen");
            if (impl_->window) SDL_DestroyWindow(impl_->window);
            impl_->window = nullptr;
            offscreen = true;
        }
    }
    if (offscreen) {
        // A software renderer into a plain surface needs no video driver at all.
        // ARGB8888: the format SDL's blitters and blends have their fast paths for.
        impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!impl_->surface)
            return fail(std::string("Cannot create the offscreen surface: ") + SDL_GetError());
        impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
        if (!impl_->renderer)
            return fail(std::string("Cannot create the software renderer: ") + SDL_GetError());
    }
    // Records what was really set up, which can differ from the option asked for.
    impl_->offscreen = offscreen;
    // Shapes drawn without a texture blend by the renderer's own mode, so translucent fills depend
    // on this setting.
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    if (!font_.Valid() && log_)
        log_->Warning("Font not found: " + options_.fontPath + "; texts will not show");
    return true;
}

// The renderer's output size in pixels; before Init has made a renderer it is the size asked for
// in the options.
Vec2 SdlBackend::WindowSize() const {
    int w = options_.width, h = options_.height;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {float(w), float(h)};
}

// Call after Init, so that the scene gets the real output size and not the requested one. The
// scene and lifecycle are kept as plain pointers and must live as long as this backend uses them.
// A default font the scene already has is left alone.
void SdlBackend::Attach(Scene& scene, AppLifecycle* lifecycle) {
    scene_ = &scene;
    lifecycle_ = lifecycle;
    if (lifecycle) scene.SetLifecycle(lifecycle);
    scene.SetScreenSize(WindowSize());
    if (!scene.DefaultFont()) scene.SetDefaultFont(&font_);
    FrameLoop& loop = scene.Loop();
    loop.EveryFrame([this, &loop] { PollEvents(loop); }, &lifetime_, FramePhase::Input);
    // Without drawEachFrame nothing is drawn by the loop itself; the caller then uses RenderFrame
    // or Screenshot.
    if (options_.drawEachFrame) loop.EveryFrame([this] { RenderFrame(); }, &lifetime_, FramePhase::Render);
}

// Empties SDL's queue in one go and passes each event on to the scene, the lifecycle or the loop.
// It does nothing when SDL's event system was not started, as in a run that was offscreen from the
// outset.
void SdlBackend::PollEvents(FrameLoop& loop) {
    if (!impl_->sdlInited || !scene_) return;
    SDL_Event e;
    auto& ev = scene_->Events();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The lifecycle hears of the quit before the loop is told to stop; events still in
                // the queue are handled all the same.
                if (lifecycle_) lifecycle_->RaiseQuit();
                loop.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        scene_->SetScreenSize(WindowSize());
                        impl_->mustDraw = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                        impl_->mustDraw = true;  // the window's picture may be gone
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (lifecycle_) lifecycle_->RaiseFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (lifecycle_) lifecycle_->RaiseFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (lifecycle_) lifecycle_->RaisePause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        impl_->mustDraw = true;
                        if (lifecycle_) lifecycle_->RaisePause(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    ev.PointerDown({float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // Moves are passed on only while the left button is held, so plain hovering is not
                // reported.
                if (e.motion.state & SDL_BUTTON_LMASK) ev.PointerMove({float(e.motion.x), float(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) ev.PointerUp({float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                // A wheel event's x and y are scroll amounts, so the pointer position has to be
                // asked for separately.
                SDL_GetMouseState(&x, &y);
                ev.Scroll({float(x), float(y)}, {float(e.wheel.x), float(e.wheel.y)});
                break;
            }
            case SDL_KEYDOWN: {
                Key k = MapKey(e.key.keysym.sym);
                // Auto-repeats reach KeyDown only, which lets a held Backspace keep deleting,
                // while the key state and the back action see a single press.
                if (e.key.repeat == 0) scene_->Input().PressKey(k);
                if (k == Key::Escape && e.key.repeat == 0) scene_->PressBack();
                ev.KeyDown(k);
                break;
            }
            case SDL_KEYUP:
                scene_->Input().ReleaseKey(MapKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                ev.TextInput(e.text.text);
                break;
            default:
                break;
        }
    }
}

namespace {
// Screen-space (y up) point to renderer pixels (y down).
SDL_FPoint ToPixels(Vec2 p, float screenH) {
    // On a screen 720 high, y 700 becomes row 20.
    return {p.x, screenH - p.y};
}

// Below this a graphic is not drawn at all.
constexpr float kInvisibleAlpha = 0.002f;

// Everything Draw reads from the draw list, as words: two frames with equal words draw the same pixels.
void DrawSignature(const std::vector<DrawItem>& items, Vec2 screen, std::vector<uint32_t>& out) {
    // A field that Draw starts to read must be added here too, or a change in it alone would leave
    // the old picture standing.
    out.clear();
    // Compares bits, not values: 0 and -0 count as different, which costs at most one needless
    // redraw, and a NaN equals itself, so it does not force a redraw each frame.
    auto f = [&](float v) { out.push_back(std::bit_cast<uint32_t>(v)); };
    auto u = [&](uint64_t v) {
        out.push_back(uint32_t(v));
        out.push_back(uint32_t(v >> 32));
    };
    auto p = [&](const void* ptr) { u(uint64_t(reinterpret_cast<uintptr_t>(ptr))); };
    auto rect = [&](const Rect& rc) {
        f(rc.x);
        f(rc.y);
        f(rc.width);
        f(rc.height);
    };
    f(screen.x);
    f(screen.y);
    for (const DrawItem& d : items) {
        Color c = d.graphic->DrawColor();
        // The same test as in Draw, so changes to a graphic that cannot be seen cause no redraw.
        if (d.hidden || c.a * d.alpha <= kInvisibleAlpha) continue;  // drawn as nothing
        p(d.graphic);
        // The flag goes in before the optional rectangle, so a clipped and an unclipped item
        // cannot yield the same words by shifting.
        out.push_back(uint32_t(d.clipped));
        if (d.clipped) rect(d.clip);
        f(c.r);
        f(c.g);
        f(c.b);
        f(c.a);
        f(d.alpha);
        const Affine2& m = d.node->rect.World();
        for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) f(v);
        rect(d.node->rect.LocalRect());
        if (auto* img = d.graphic->AsImage()) {
            p(img->sprite.get());
            if (img->sprite) {
                p(img->sprite->image.get());
                // Stands for the pixels, which are not compared: whoever changes an image in place
                // must raise its sprite's version to have it shown.
                u(img->sprite->version);
                rect(img->sprite->rect);
            }
            // Type and fill method get four bits each, the origin eight, and the direction bit 16.
            // A value too large for its field would run into the next one.
            out.push_back(uint32_t(img->type) | uint32_t(img->fillMethod) << 4 |
                          uint32_t(img->fillOrigin) << 8 | uint32_t(img->fillClockwise) << 16);
            f(img->fillAmount);
        } else if (auto* txt = d.graphic->AsText()) {
            p(&txt->UsedFont());
            f(txt->fontSize);
            f(txt->lineSpacing);
            f(txt->fontSizeMin);
            out.push_back(uint32_t(txt->bold) | uint32_t(txt->wrap) << 1 | uint32_t(txt->autoSize) << 2 |
                          uint32_t(txt->overflow) << 4 | uint32_t(txt->alignment) << 8);
            const std::string& str = txt->text();
            // The length tells real zero bytes from padding: "ab" is 2 and one word with two zero
            // bytes, while five characters make two words.
            out.push_back(uint32_t(str.size()));
            for (size_t i = 0; i < str.size(); i += 4) {
                uint32_t w = 0;
                std::memcpy(&w, str.data() + i, std::min<size_t>(4, str.size() - i));
                out.push_back(w);
            }
        }
    }
}
}  // namespace

// Presents only after a real draw, because a window's back buffer has no defined content once it
// has been presented. Offscreen there is nothing to present.
void SdlBackend::RenderFrame(bool force) {
    if (!Draw(force)) return;
    if (impl_->window) SDL_RenderPresent(impl_->renderer);
}

// Returns true when a new picture was drawn and false when there was nothing to draw with or the
// last picture still holds. It does not present, which lets Screenshot read the back buffer first.
bool SdlBackend::Draw(bool force) {
    if (!impl_->renderer || !scene_) return false;
    scene_->CollectDrawList(impl_->items);
    DrawSignature(impl_->items, scene_->ScreenSize(), impl_->drawing);
    // A frame like the last one is not drawn again: the window (or the surface) still shows it.
    if (!force && !impl_->mustDraw && impl_->drawing == impl_->drawn) return false;
    // Swapping keeps both buffers' storage, so steady frames need no new memory for the signature.
    impl_->drawn.swap(impl_->drawing);
    impl_->mustDraw = false;
    SDL_Renderer* r = impl_->renderer;
    ++impl_->frame;
    const Color& bg = options_.clearColor;
    // clipOn starts out false, so the clip must really be off here, or the first unclipped item
    // would be drawn within an old one.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(r);
    float H = scene_->ScreenSize().y;
    bool clipOn = false;
    // Draws a local rectangle through the transform with a colour and an optional texture. Corners
    // run from the top left clockwise on screen, with v0 on the top edge, and the two triangles
    // share the diagonal from corner 0 to corner 2.
    auto quad = [&](const Affine2& m, Rect local, Color c, SDL_Texture* tex, float u0, float v0, float u1,
                    float v1) {
        SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        Vec2 corners[4] = {{local.x, local.y + local.height},
                           {local.x + local.width, local.y + local.height},
                           {local.x + local.width, local.y},
                           {local.x, local.y}};
        float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {ToPixels(m.Apply(corners[i]), H), col, {uv[i][0], uv[i][1]}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        // With no turn or skew and a positive scale, corner 0 is the top left and corner 2 the
        // bottom right, which the rectangle below relies on.
        if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
            // An upright quad on whole pixels covers exactly the pixels the renderer gives its two
            // triangles, so it is drawn as a rectangle: a fill (without blending each pixel when opaque) or
            // a copy of the whole texture. Other edges go to the triangles, whose coverage rules differ.
            float x0 = v[0].position.x, y0 = v[0].position.y, x1 = v[2].position.x, y1 = v[2].position.y;
            // The limit keeps the casts to int in range, and below it floats still tell
            // neighbouring whole numbers apart. NaN and infinity fail the test and go to the
            // triangles.
            auto whole = [](float f) { return std::floor(f) == f && std::fabs(f) < 1e7f; };
            bool rect = whole(x0) && whole(x1) && whole(y0) && whole(y1) && x1 - x0 >= 1 && y1 - y0 >= 1;
            SDL_Rect to{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
            if (rect && !tex && col.a == 255) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, col.r, col.g, col.b, 255);
                SDL_RenderFillRect(r, &to);
                // Put back because later untextured triangles blend by this mode.
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                return;
            }
            // Only a whole texture qualifies; a sprite cut from a larger image has other
            // coordinates and goes to the triangles.
            if (rect && tex && u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1) {
                SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(tex, col.a);
                SDL_RenderCopy(r, tex, nullptr, &to);
                SDL_SetTextureColorMod(tex, 255, 255, 255);  // as the triangles expect to find it
                SDL_SetTextureAlphaMod(tex, 255);
                return;
            }
        }
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    };
    for (const DrawItem& d : impl_->items) {
        if (d.hidden) continue;
        Color c = d.graphic->DrawColor();
        c.a *= d.alpha;
        if (c.a <= kInvisibleAlpha) continue;
        if (d.clipped) {
            // SDL wants the top edge counted downward: on a screen 600 high, a clip at y 100 with
            // height 50 starts at row 450.
            SDL_Rect cr{int(std::floor(d.clip.x)), int(std::floor(H - d.clip.y - d.clip.height)),
                        int(std::ceil(d.clip.width)), int(std::ceil(d.clip.height))};
            if (cr.w <= 0 || cr.h <= 0) continue;
            SDL_RenderSetClipRect(r, &cr);
            clipOn = true;
        } else if (clipOn) {
            SDL_RenderSetClipRect(r, nullptr);
            clipOn = false;
        }
        const Affine2& m = d.node->rect.World();
        Rect local = d.node->rect.LocalRect();
        if (auto* img = d.graphic->AsImage()) {
            // Stays null for an image without a sprite, which is then drawn as a plain rectangle
            // in its colour.
            SDL_Texture* tex = nullptr;
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            if (img->sprite && img->sprite->image) {
                const ImageData& id = *img->sprite->image;
                tex = impl_->ImageTexture(id, img->sprite->version);
                if (!img->sprite->rect.Empty() && id.width > 0 && id.height > 0) {
                    const Rect& sr = img->sprite->rect;
                    // Sprite rectangles are in image pixels with rows counted from the top: x 64
                    // and width 64 in an image 256 wide give u from 0.25 to 0.5.
                    u0 = sr.x / float(id.width);
                    v0 = sr.y / float(id.height);
                    u1 = (sr.x + sr.width) / float(id.width);
                    v1 = (sr.y + sr.height) / float(id.height);
                }
            }
            // A straight fill cuts the rectangle and its texture range by the same share, so the
            // picture is cropped and not squeezed.
            if (img->type == Image::Type::Filled && img->fillMethod != Image::FillMethod::Radial360) {
                float f = Clamp01(img->fillAmount);
                if (img->fillMethod == Image::FillMethod::Horizontal) {
                    float w = local.width * f;
                    // Origin 1 keeps the right edge: 200 wide at 0.25 becomes 50 wide, moved 150
                    // to the right, with u from 0.75 to 1 for a whole texture.
                    if (img->fillOrigin == 1) {
                        local.x += local.width - w;
                        u0 = u1 - (u1 - u0) * f;
                    } else {
                        u1 = u0 + (u1 - u0) * f;
                    }
                    local.width = w;
                } else {
                    float h = local.height * f;
                    // Origin 1 keeps the top part; any other keeps the bottom, where a fill of
                    // 0.25 moves v0 to 0.75.
                    if (img->fillOrigin == 1) {
                        local.y += local.height - h;
                        v1 = v0 + (v1 - v0) * f;
                    } else {
                        v0 = v1 - (v1 - v0) * f;
                    }
                    local.height = h;
                }
            } else if (img->type == Image::Type::Filled) {
                // Radial: a fan of thin wedges from the centre, clockwise from the top.
                float f = Clamp01(img->fillAmount);
                if (f <= 0) continue;
                const int segments = 48;
                // The wedge count follows the fill: 0.5 takes 24 wedges, and a sliver of 0.01
                // still gets one.
                int n = std::max(1, int(std::ceil(segments * f)));
                Vec2 ctr = local.Center();
                float rx = local.width / 2, ry = local.height / 2;
                SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
                auto& vs = impl_->verts;
                auto& is = impl_->indices;
                vs.clear();
                is.clear();
                vs.push_back({ToPixels(m.Apply(ctr), H), col, {0.5f, 0.5f}});
                for (int i = 0; i <= n; ++i) {
                    float a = (img->fillClockwise ? -1.0f : 1.0f) * 2 * 3.14159265f * f * float(i) / float(n);
                    // In y-up space a clockwise angle is negative, so a quarter turn gives sx 1
                    // and cy 0, the middle of the right edge. At an eighth of a turn both are
                    // about 0.707, and the factor 1.414 carries the point out to the corner. Sine
                    // and cosine are not both zero, so the division holds.
                    float sx = std::sin(-a), cy = std::cos(a);
                    // Project onto the rectangle's edge so the square is filled, not a circle.
                    float k = 1 / std::max(std::fabs(sx), std::fabs(cy));
                    Vec2 p{ctr.x + sx * k * rx, ctr.y + cy * k * ry};
                    // The lower bound keeps a rectangle of zero width from dividing by zero.
                    float u = Lerp(u0, u1, (p.x - local.x) / std::max(local.width, 1e-6f));
                    float v = Lerp(v1, v0, (p.y - local.y) / std::max(local.height, 1e-6f));
                    vs.push_back({ToPixels(m.Apply(p), H), col, {u, v}});
                    // Vertex 0 is the centre and rim point i is vertex i + 1, so each rim point
                    // after the first closes a wedge with the one before it.
                    if (i > 0) is.insert(is.end(), {0, i, i + 1});
                }
                SDL_RenderGeometry(r, tex, vs.data(), int(vs.size()), is.data(), int(is.size()));
                continue;
            }
            quad(m, local, c, tex, u0, v0, u1, v1);
        } else if (auto* txt = d.graphic->AsText()) {
            if (txt->text().empty()) continue;
            // A font of another kind cannot give an SDL_ttf face, so the backend's own font draws
            // its text.
            auto* tf = dynamic_cast<TtfFont*>(&txt->UsedFont());
            TtfFont& font = tf ? *tf : font_;
            const TextLayout& lay = txt->Layout();
            // Glyphs are rendered at a whole size and scaled to the exact one: 18.4 is rendered at
            // 18 and enlarged by about 1.022.
            int px = std::max(1, int(std::lround(lay.fontSize)));
            float k = lay.fontSize / float(px);
            Vec2 a = AnchorFraction(txt->alignment);
            float top = local.y + local.height - (local.height - lay.height) * (1 - a.y);
            for (size_t i = 0; i < lay.lines.size(); ++i) {
                const TextLine& line = lay.lines[i];
                // An empty line draws nothing but still takes its height, as the position comes
                // from the index.
                if (line.text.empty()) continue;
                Impl::Tex* t = impl_->TextTexture(font, line.text, px, txt->bold);
                if (!t) continue;
                float w = float(t->w) * k, h = float(t->h) * k;
                float x = local.x + (local.width - line.width) * a.x;
                float lineTop = top - float(i) * lay.lineHeight;
                quad(m, {x, lineTop - h, w, h}, c, t->tex, 0, 0, 1, 1);
            }
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    // Only after the loop, since trimming destroys textures that the items above may have used.
    if (impl_->frame % 60 == 0) impl_->Trim();
    return true;
}

// Returns the current picture as RGBA bytes, or nothing without a renderer or when reading fails.
// In a window it reads the back buffer, so it belongs between drawing and presenting.
std::optional<ImageData> SdlBackend::ReadPixels() {
    if (!impl_->renderer) return std::nullopt;
    if (impl_->surface) {
        // The software renderer draws straight into our surface.
        SDL_Surface* s = impl_->surface;
        ImageData img;
        img.width = s->w;
        img.height = s->h;
        // Widened before multiplying so that the product is not computed in int.
        img.rgba.resize(size_t(s->w) * size_t(s->h) * 4);
        SDL_LockSurface(s);
        SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                          img.rgba.data(), s->w * 4);
        SDL_UnlockSurface(s);
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the frame is opaque
        return img;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0)
        return std::nullopt;
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

bool SdlBackend::Screenshot(const std::string& path) {
    // A window's back buffer is gone after presenting: draw the current state again, unpresented.
    if (impl_->window)
        Draw(true);
    else if (!options_.drawEachFrame)
        Draw(false);  // the surface keeps what it last drew, so an unchanged scene needs no drawing
    std::optional<ImageData> img = ReadPixels();
    if (!img || img->Empty()) {
        if (log_) log_->Error("Screenshot: no frame has been drawn");
        return false;
    }
    if (!SavePng(path, *img)) {
        if (log_) log_->Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

// With frames at 0 or more it makes that many steps without clock or waiting, so 0 returns at
// once. A negative count runs in real time until a quit is asked for. Either way it returns the
// number of steps made.
int SdlBackend::Run(FrameLoop& loop, int frames) {
    int n = 0;
    if (frames >= 0) {
        for (; n < frames && !loop.QuitRequested(); ++n) loop.Step();
        return n;
    }
    Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
    while (!loop.QuitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Capped so that a long stall does not become one huge step: after two seconds away the
        // loop advances 0.1.
        double dt = std::min(0.1, double(now - last) / double(freq));
        last = now;
        // The counter may not have moved since the last reading; a fixed delta then stands in for
        // zero.
        loop.Step(dt > 0 ? dt : loop.FixedDelta());
        ++n;
        // At most one frame a fixed delta, whether it was presented (a fast display's vsync would allow
        // more) or skipped as unchanged (nothing waits then).
        double spent = double(SDL_GetPerformanceCounter() - now) / double(freq);
        // Rounded up so the pace does not run over the limit: with a delta of 0.02 and 0.0052
        // spent, 14.8 ms are left and it waits 15.
        if (spent < loop.FixedDelta()) SDL_Delay(Uint32(std::ceil((loop.FixedDelta() - spent) * 1000)));
    }
    return n;
}

// Needs no window or earlier Init, as SDL allows this call before it is started. False means the
// box could not be shown.
bool SdlBackend::ShowErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace kestro::engine
