/*
 * Checks drawing by building small scene trees, rendering them and comparing single pixels with
 * positions worked out by hand. The first fixture runs a headless game, advances it one frame,
 * saves a screenshot and reads that back; at its usual 960 x 640 one content unit is 2 pixels. The
 * later fixture drives the renderer directly on SDL's offscreen display, one pixel per unit, and
 * covers smoothing, picture masks, shared textures, skipped pixels and skipped redraws. Both write
 * their own pictures into a temporary folder that is deleted afterwards. Two plain tests check
 * edge colours and the transform without drawing anything.
 */
#include "platform/assets.h"
#include "platform/headless.h"
#include "platform/renderer.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
static void leakChecks(bool on) {
    // Disabling is counted per thread, so each call with false needs a matching call with true on
    // the same thread.
    if (on) {
        __lsan_enable();
    } else {
        __lsan_disable();
    }
}
#else
static void leakChecks(bool) {}
#endif

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

struct Rgba {
    int r, g, b, a;
};

// A picture of one colour, or of several side by side.
void writePicture(const fs::path& file, int w, int h, std::vector<SDL_Color> bands) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Whole-number division: 30 wide with three bands gives 10 each, while a remainder would leave
    // the last columns transparent. At least one band is needed, or this divides by zero.
    int band = w / static_cast<int>(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SDL_Rect r{static_cast<int>(i) * band, 0, band, h};
        // SDL_FillRect overwrites without blending, so a band's alpha reaches the file exactly as
        // given.
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, bands[i].r, bands[i].g, bands[i].b, bands[i].a));
    }
    fs::create_directories(file.parent_path());
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// Owns one converted surface and frees it at the end. A copy would share the pointer and free it
// twice, so shoot() returns a temporary that is built in place. If the picture cannot be loaded,
// surface_ stays null: check ok() before asking for sizes or pixels.
class Screenshot {
public:
    explicit Screenshot(const fs::path& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Screenshot() { SDL_FreeSurface(surface_); }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgba at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than 4 * width. RGBA32 means red, green,
        // blue, alpha in memory order on any machine. Coordinates are not checked against the
        // size.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    bool lit(int x, int y) const {
        Rgba c = at(x, y);
        // The sum runs to 765, so a very dark grey such as (20, 20, 20), at exactly 60, still
        // counts as unlit.
        return c.r + c.g + c.b > 60;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Stores the pixel first so that its expression runs once, then allows 3 steps of rounding in each
// channel. Alpha is not compared.
#define EXPECT_RGB(pixel, R, G, B)                                                                 \
    do {                                                                                           \
        Rgba p_ = (pixel);                                                                         \
        EXPECT_NEAR(p_.r, R, 3);                                                                   \
        EXPECT_NEAR(p_.g, G, 3);                                                                   \
        EXPECT_NEAR(p_.b, B, 3);                                                                   \
    } while (0)

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "drawing-XXXXXX").string();
        root = fs::path(::mkdtemp(pattern.data()));
        assets = root / "assets";
        fs::create_directories(assets / "fonts");
        // The game gets a folder of its own with just these two fonts; each test adds the pictures
        // it needs, so none depends on the real artwork.
        for (const char* f : {"Ubahn.otf", "LondonBetween.otf"}) {
            fs::copy_file(fs::path(QUENBRILL_ASSETS_DIR) / "fonts" / f, assets / "fonts" / f);
        }
    }
    void TearDown() override { fs::remove_all(root); }

    std::unique_ptr<platform::Headless> game(int w = 960, int h = 640) {
        platform::HeadlessOptions o;
        o.width = w;
        o.height = h;
        o.assets = assets;
        o.data = root / "data";
        return std::make_unique<platform::Headless>(o);
    }
    Screenshot shoot(platform::Headless& g) {
        // Moves the stage on by one thirtieth of a second, about 33.3 ms, so that the tree just
        // built goes through a frame before the picture is taken. A second call overwrites the
        // same file.
        g.stage().frame(g.stage().now() + 1000.0 / 30);
        fs::path png = root / "shot.png";
        EXPECT_TRUE(g.screenshot(png));
        return Screenshot(png);
    }
    static engine::ShapePtr rect(engine::Stage& s, float x, float y, float w, float h,
                                 engine::Color c) {
        auto r = s.display.newRect(&s.sceneLayer(), x, y, w, h);
        r->x = x, r->y = y, r->width = w, r->height = h;
        // With the anchor in the middle, x and y are the centre: the expected edges in the tests
        // are x plus or minus half the width.
        r->setAnchor(0.5f, 0.5f);
        r->color = c;
        return r;
    }

    fs::path root, assets;
};

TEST_F(Drawing, ShapesLandWhereTheirTransformPutsThem) {
    auto g = game();
    auto& s = g->stage();
    rect(s, 100, 100, 40, 20, {255, 0, 0, 255});
    auto turned = rect(s, 300, 100, 40, 10, {0, 255, 0, 255});
    turned->rotation = 90;
    auto round = s.display.newRoundedRect(&s.sceneLayer(), 100, 250, 60, 40, 15);
    round->x = 100, round->y = 250;
    round->color = {0, 0, 255, 255};
    auto fade = rect(s, 400, 250, 40, 60, {255, 0, 0, 255});
    fade->gradientBottom = engine::Color{0, 0, 255, 255};

    Screenshot shot = shoot(*g);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 960);
    // 2 pixels per content unit.
    EXPECT_RGB(shot.at(200, 200), 255, 0, 0);
    // The rectangle spans 80 to 120 by 90 to 110 units, so pixels 160 to 240 by 180 to 220. This
    // point lies 2 pixels inside its corner, and the next two lie 4 pixels outside its left and
    // bottom edges.
    EXPECT_RGB(shot.at(162, 182), 255, 0, 0);
    EXPECT_RGB(shot.at(156, 200), 0, 0, 0);
    EXPECT_RGB(shot.at(200, 224), 0, 0, 0);
    // Turned a quarter: 10 wide and 40 high.
    EXPECT_RGB(shot.at(600, 200 + 36), 0, 255, 0);
    // Without the turn the shape would reach from pixel 560 to 640 and cover this point; turned,
    // it ends at 610.
    EXPECT_RGB(shot.at(600 + 16, 200), 0, 0, 0);
    // A rounded corner leaves its very corner empty.
    EXPECT_RGB(shot.at(200, 500), 0, 0, 255);
    // The shape starts at pixel (140, 460) with a radius of 30 pixels, so the corner's circle is
    // centred at (170, 490). This point is 28 away both ways, about 39.6 in all, hence outside.
    // The next one lies on the straight part of the same side.
    EXPECT_RGB(shot.at(142, 462), 0, 0, 0);
    EXPECT_RGB(shot.at(142, 500), 0, 0, 255);
    // The gradient runs from the top colour to the bottom one.
    Rgba top = shot.at(800, 444), bottom = shot.at(800, 556);
    // The shape runs from pixel 440 to 560, and the samples sit 4 pixels from its ends, about 3 %
    // into the gradient. They are therefore close to the pure colours but not equal to them, which
    // is why only limits are checked.
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 50);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 50);
}

TEST_F(Drawing, PicturesAreTintedAndTheSharpVariantIsChosenByScale) {
    writePicture(assets / "images" / "blanco.png", 8, 8, {{255, 255, 255, 255}});
    writePicture(assets / "images" / "marca.png", 10, 10, {{255, 0, 0, 255}});
    writePicture(assets / "images" / "marca@2x.png", 20, 20, {{0, 0, 255, 255}});

    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        auto g = game(480 * scale, 320 * scale);
        auto& s = g->stage();
        // The size stays 10 at both scales: the larger file changes the sharpness, never the size
        // the game lays out with.
        EXPECT_FLOAT_EQ(s.display.imageSize("images/marca.png")->width, 10);
        auto tinted = s.display.newImageRect(&s.sceneLayer(), "images/blanco.png", 40, 40);
        tinted->x = 100, tinted->y = 100;
        tinted->color = {0, 255, 0, 255};
        auto marca = s.display.newImageRect(&s.sceneLayer(), "images/marca.png", 40, 40);
        marca->x = 300, marca->y = 100;

        Screenshot shot = shoot(*g);
        ASSERT_TRUE(shot.ok());
        EXPECT_RGB(shot.at(100 * scale, 100 * scale), 0, 255, 0);
        // The two variants differ in colour, so the pixel tells which file was used: red from the
        // plain one at scale 1, blue from the @2x one at scale 2.
        EXPECT_RGB(shot.at(300 * scale, 100 * scale), scale == 1 ? 255 : 0, 0,
                   scale == 1 ? 0 : 255);
        EXPECT_RGB(shot.at(150 * scale, 100 * scale), 0, 0, 0);
    }
}

TEST_F(Drawing, AtlasFramesShowOnlyThemselvesAndTrimmedFramesSitInTheirBox) {
    // Two 8 x 8 frames side by side, red and blue; the third is the red one trimmed to its
    // right half, drawn where that half lies in the full frame.
    writePicture(assets / "images" / "hoja.png", 16, 8, {{255, 0, 0, 255}, {0, 0, 255, 255}});
    auto sheet = std::make_shared<engine::ImageSheet>();
    sheet->path = "images/hoja.png";
    sheet->contentWidth = 16;
    sheet->contentHeight = 8;
    // Each row gives the frame's place and size in the sheet, then its offset inside the full box
    // and that box's size. The third takes columns 4 to 7 of the sheet and puts them 4 to the
    // right in an 8 x 8 box.
    sheet->frames = {{0, 0, 8, 8, 0, 0, 8, 8}, {8, 0, 8, 8, 0, 0, 8, 8}, {4, 0, 4, 8, 4, 0, 8, 8}};

    auto g = game();
    auto& s = g->stage();
    auto red = s.display.newImageRect(&s.sceneLayer(), sheet, 1, 80, 80);
    red->x = 100, red->y = 100;
    auto trimmed = s.display.newImageRect(&s.sceneLayer(), sheet, 3, 80, 80);
    trimmed->x = 300, trimmed->y = 100;

    Screenshot shot = shoot(*g);
    ASSERT_TRUE(shot.ok());
    // The red frame covers pixels 120 to 280. The scan goes nearly to both ends because blue from
    // the next frame would show first at the right edge.
    for (int x = 122; x < 278; x += 4) {
        Rgba c = shot.at(x, 200);
        EXPECT_LT(c.b, 20) << x;
        EXPECT_GT(c.r, 200) << x;
    }
    // The trimmed frame's box covers pixels 520 to 680. Its left half, up to 600, must stay empty;
    // if the four columns were stretched over the whole box, this point would be red.
    EXPECT_RGB(shot.at(600 - 40, 200), 0, 0, 0);
    EXPECT_RGB(shot.at(600 + 40, 200), 255, 0, 0);
}

TEST_F(Drawing, TextIsDrawnInsideItsBox) {
    auto g = game();
    auto& s = g->stage();
    engine::TextOptions o;
    o.text = "Quenbrill";
    o.x = 240;
    o.y = 160;
    o.fontSize = 30;
    auto text = s.display.newEmbossedText(&s.sceneLayer(), o);
    ASSERT_GT(text->width, 60);

    Screenshot shot = shoot(*g);
    ASSERT_TRUE(shot.ok());
    engine::Bounds box = text->contentBounds();
    int inside = 0, outside = 0;
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (!shot.lit(x, y)) {
                continue;
            }
            float cx = static_cast<float>(x) / 2, cy = static_cast<float>(y) / 2;
            // Pixels are halved into content units to match the bounds, and the box is widened by
            // 2 units on each side for soft glyph edges.
            bool in = cx >= box.xMin - 2 && cx <= box.xMax + 2 && cy >= box.yMin - 2 &&
                      cy <= box.yMax + 2;
            ++(in ? inside : outside);
        }
    }
    // Only every second pixel both ways is sampled, so 200 hits stand for roughly 800 lit pixels.
    // This lower limit keeps an empty picture from passing the check on outside.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(Drawing, MasksClipAndBlendModesMix) {
    auto g = game();
    auto& s = g->stage();
    auto group = s.display.newGroup(&s.sceneLayer());
    group->x = 120, group->y = 160;
    // The clip is centred on the group's origin, so on screen it covers 70 to 170 by 135 to 185
    // units, or pixels 140 to 340 by 270 to 370. The red square inside is far larger, so any edge
    // seen comes from the clip.
    group->mask = engine::ClipMask{0, 0, 100, 50, {}};
    auto big = s.display.newRect(group.get(), 0, 0, 300, 300);
    big->x = 0, big->y = 0, big->width = 300, big->height = 300;
    big->color = {255, 0, 0, 255};

    rect(s, 360, 160, 60, 60, {0, 0, 255, 255});
    auto added = rect(s, 360, 160, 60, 60, {255, 0, 0, 255});
    added->blendMode = engine::BlendMode::add;

    Screenshot shot = shoot(*g);
    ASSERT_TRUE(shot.ok());
    EXPECT_RGB(shot.at(240, 320), 255, 0, 0);
    // Pixel 336 is 4 inside the clip's right edge and 344 is 4 outside it; below, 374 is 4 past
    // the bottom edge.
    EXPECT_RGB(shot.at(240 + 96, 320), 255, 0, 0);
    EXPECT_RGB(shot.at(240 + 104, 320), 0, 0, 0);
    EXPECT_RGB(shot.at(240, 320 + 54), 0, 0, 0);
    // Blue with red added gives magenta. Ordinary blending would leave only the red on top.
    EXPECT_RGB(shot.at(720, 320), 255, 0, 255);
}

TEST_F(Drawing, WithoutBlendingByAPictureAMaskClipsToItsRectangle) {
    // The software renderer has no blend mode that reads a picture: the black half of the mask
    // shows too, and nothing shows outside the rectangle.
    writePicture(assets / "images" / "mascara.png", 20, 10, {{255, 255, 255, 255}, {0, 0, 0, 255}});
    auto g = game();
    auto& s = g->stage();
    auto group = s.display.newGroup(&s.sceneLayer());
    group->mask = engine::ClipMask{120, 160, 100, 50, "images/mascara.png"};
    auto big = s.display.newRect(group.get(), 120, 160, 300, 300);
    big->color = {255, 0, 0, 255};

    Screenshot shot = shoot(*g);
    ASSERT_TRUE(shot.ok());
    // The clip covers 70 to 170 units across. Unit 95 lies in the mask's white half and 145 in its
    // black half, yet both are red; 175 is past the right edge, and 190 is below the bottom at
    // 185.
    EXPECT_RGB(shot.at(2 * 95, 320), 255, 0, 0);
    EXPECT_RGB(shot.at(2 * 145, 320), 255, 0, 0);
    EXPECT_RGB(shot.at(2 * 175, 320), 0, 0, 0);
    EXPECT_RGB(shot.at(2 * 120, 2 * 190), 0, 0, 0);
}

TEST_F(Drawing, AWideScreenShowsMoreUpToItsLimitThenBlackBars) {
    auto g = game(1300, 640); // wider than the widest visible area
    auto& s = g->stage();
    // The height sets the scale, 640 / 320 = 2, which would leave room for 650 units across; the
    // visible area stops at 570.
    EXPECT_FLOAT_EQ(s.screen().actualWidth, 570);
    rect(s, 240, 160, 1000, 1000, {255, 255, 255, 255});
    Screenshot shot = shoot(*g);
    ASSERT_TRUE(shot.ok());
    // 570 units at 2 pixels each leave 80 pixels of bar on each side.
    EXPECT_RGB(shot.at(75, 320), 0, 0, 0);
    // The scene fills pixels 80 to 1220, and the samples sit about 5 pixels either side of both
    // borders.
    EXPECT_RGB(shot.at(85, 320), 255, 255, 255);
    EXPECT_RGB(shot.at(1214, 320), 255, 255, 255);
    EXPECT_RGB(shot.at(1225, 320), 0, 0, 0);
}

TEST(Filtering, TransparentEdgesTakeTheirNeighboursColour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<Uint8*>(s->pixels);
    std::fill(p, p + 16, 0);
    p[0] = 200, p[3] = 255; // one red pixel, then three transparent black ones
    // Smoothing mixes in the colour of transparent neighbours as well, so black ones would darken
    // a picture's rim. Copying the red across while leaving alpha at 0 prevents that.
    platform::bleedEdges(s);
    EXPECT_EQ(p[4], 200);
    EXPECT_EQ(p[7], 0);   // still transparent
    EXPECT_EQ(p[0], 200); // the visible one untouched
    SDL_FreeSurface(s);
}

TEST(Transform, DrawingAgreesWithTheTreesOwnTransform) {
    engine::Shape node(engine::NodeKind::rect);
    struct Case {
        float x, y, sx, sy, rot;
    };
    // The cases cover a plain move, uneven scaling with a turn, mirroring with a quarter turn and
    // a negative angle. Wrong order of scaling and turning would show in the second, where x and y
    // scale differently.
    for (Case c : {Case{10, 20, 1, 1, 0}, Case{-5, 7, 2, 0.5f, 30}, Case{100, 0, -1, 1, 90},
                   Case{3, 4, 1.5f, 1.5f, -135}}) {
        node.x = c.x, node.y = c.y, node.xScale = c.sx, node.yScale = c.sy, node.rotation = c.rot;
        // The origin tests the move alone, (10, 0) the direction of the x axis, and (3, -8) both
        // axes together.
        for (engine::Point p : {engine::Point{0, 0}, engine::Point{10, 0}, engine::Point{3, -8}}) {
            engine::Point mine = platform::Affine::of(node).apply(p);
            engine::Point theirs = node.localToParent(p);
            EXPECT_NEAR(mine.x, theirs.x, 1e-3) << c.rot;
            EXPECT_NEAR(mine.y, theirs.y, 1e-3) << c.rot;
        }
    }
}

} // namespace

namespace {

// Drawing through the accelerated renderer the window uses, on SDL's offscreen display, where
// pictures are smoothed when scaled.
class SmoothDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "smooth-XXXXXX").string();
        root = fs::path(::mkdtemp(pattern.data()));
        fs::create_directories(root / "fonts");
        for (const char* f : {"Ubahn.otf", "LondonBetween.otf"}) {
            fs::copy_file(fs::path(QUENBRILL_ASSETS_DIR) / "fonts" / f, root / "fonts" / f);
        }
        // The system's OpenGL libraries keep allocations of their own for good, which the leak
        // checker of a sanitizer build would blame on this test once SDL unloads them.
        leakChecks(false);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            // Skipping here keeps the test body from running, but TearDown still runs. It
            // therefore tests window and renderer for null, and its call to leakChecks(true) pairs
            // with the one above.
            GTEST_SKIP() << "no offscreen display: " << SDL_GetError();
        }
        window = SDL_CreateWindow("smooth", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
        }
        fonts = std::make_unique<platform::Fonts>(root);
        drawing = std::make_unique<platform::Renderer>(renderer, root, *fonts);
    }
    void TearDown() override {
        // The renderer wrapper was built from the fonts and the SDL renderer, so it has to go
        // before both, and the SDL renderer before its window.
        drawing.reset();
        fonts.reset();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        leakChecks(true);
        fs::remove_all(root);
    }

    // Draws the tree one pixel per content unit and reads back one row of pixels.
    std::vector<Rgba> drawRow(const engine::Node& tree, int y) {
        platform::View view;
        view.width = 200;
        view.height = 100;
        drawing->draw(tree, view);
        std::vector<Uint32> row(200);
        SDL_Rect r{0, y, 200, 1};
        // 800 is the row length in bytes: 200 pixels of 4. It has to change together with the
        // view's width.
        SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, row.data(), 800);
        std::vector<Rgba> out;
        for (Uint32 p : row) {
            const auto* b = reinterpret_cast<const Uint8*>(&p);
            out.push_back({b[0], b[1], b[2], b[3]});
        }
        return out;
    }
    // Draws the tree one pixel per content unit and reads back the whole picture.
    std::vector<Rgba> drawAll(platform::Renderer& with, const engine::Node& tree) {
        platform::View view;
        view.width = 200;
        view.height = 100;
        // with must draw through this fixture's SDL renderer, because the pixels are read back
        // from there whichever wrapper drew them.
        with.draw(tree, view);
        std::vector<Uint32> pixels(200 * 100);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 800);
        std::vector<Rgba> out;
        for (Uint32 p : pixels) {
            const auto* b = reinterpret_cast<const Uint8*>(&p);
            out.push_back({b[0], b[1], b[2], b[3]});
        }
        return out;
    }
    // The sheet "hoja.png" of two square frames `side` wide, side by side, of one colour each.
    engine::SheetPtr twoFrames(int side, SDL_Color first, SDL_Color second) {
        // Each call writes the same file name again, so a test can work with one such sheet at a
        // time. Frames are numbered from 1: frame 1 shows first, frame 2 second.
        writePicture(root / "hoja.png", 2 * side, side, {first, second});
        auto sheet = std::make_shared<engine::ImageSheet>();
        sheet->path = "hoja.png";
        const auto s = static_cast<float>(side);
        sheet->contentWidth = 2 * s;
        sheet->contentHeight = s;
        sheet->frames = {{0, 0, s, s, 0, 0, s, s}, {s, 0, s, s, 0, 0, s, s}};
        return sheet;
    }
    static std::shared_ptr<engine::Image> picture(engine::Group& parent, float x, float w) {
        auto image = std::make_shared<engine::Image>();
        image->x = x;
        // Centred on the view's middle row, the one most tests read. The caller sets the path or
        // sheet afterwards, which is early enough because nothing is drawn on insertion.
        image->y = 50;
        image->width = image->height = w;
        parent.insert(image);
        return image;
    }

    fs::path root;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::Fonts> fonts;
    std::unique_ptr<platform::Renderer> drawing;
};

TEST_F(SmoothDrawing, EdgesBlendWithWhatLiesBehindNotWithBlack) {
    // A red square inside a transparent black border, enlarged ten times over white.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect inner{2, 2, 4, 4};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    IMG_SavePNG(s, (root / "punto.png").c_str());
    SDL_FreeSurface(s);

    engine::Group tree;
    auto white = std::make_shared<engine::Shape>(engine::NodeKind::rect);
    white->x = 100, white->y = 50, white->width = 200, white->height = 100;
    tree.insert(white);
    // Eight texels over 80 pixels make ten each: the picture spans 60 to 140 and its red square 80
    // to 120.
    picture(tree, 100, 80)->path = "punto.png";

    auto row = drawRow(tree, 50);
    int blended = 0;
    for (int x = 60; x < 140; ++x) {
        const Rgba& p = row[static_cast<std::size_t>(x)];
        EXPECT_GE(p.r, 245) << x; // red over white never darkens
        // White has green 255 and red has 0, so values in between mark pixels where the two mix.
        // Scaling without smoothing would give hard edges and a count of 0.
        blended += p.g > 20 && p.g < 235;
    }
    EXPECT_GT(blended, 4); // the picture is really smoothed
}

TEST_F(SmoothDrawing, AMaskPictureShowsByItsBrightness) {
    // White, mid grey and black thirds, stretched over a 120 x 40 clip at (100, 50) that holds
    // a red field over a blue one; a second, plain group beside it is untouched.
    writePicture(root / "mascara.png", 30, 10,
                 {{255, 255, 255, 255}, {128, 128, 128, 255}, {0, 0, 0, 255}});
    engine::Group tree;
    auto blue = std::make_shared<engine::Shape>(engine::NodeKind::rect);
    blue->x = 100, blue->y = 50, blue->width = 200, blue->height = 100;
    blue->color = {0, 0, 255, 255};
    tree.insert(blue);
    auto masked = std::make_shared<engine::Group>();
    masked->x = 40, masked->y = 10; // the clip is in the group's own frame
    // With the group's offset of (40, 10) the clip is centred at (100, 50) and spans 40 to 160 by
    // 30 to 70. Each third is 40 wide: white to 80, grey to 120, black to 160.
    masked->mask = engine::ClipMask{60, 40, 120, 40, "mascara.png"};
    tree.insert(masked);
    auto red = std::make_shared<engine::Shape>(engine::NodeKind::rect);
    red->x = 60, red->y = 40, red->width = 200, red->height = 100;
    red->color = {255, 0, 0, 255};
    masked->insert(red);

    auto row = drawRow(tree, 50);
    // Captures row by reference, so after row is assigned again below, the same helper reads the
    // new drawing.
    auto at = [&](int x) { return row[static_cast<std::size_t>(x)]; };
    EXPECT_RGB(at(50), 255, 0, 0);   // the white third shows
    EXPECT_NEAR(at(100).r, 128, 12); // the grey one half
    EXPECT_NEAR(at(100).b, 127, 12);
    EXPECT_RGB(at(150), 0, 0, 255); // the black one hides
    EXPECT_RGB(at(20), 0, 0, 255);  // and outside the clip nothing shows
    EXPECT_RGB(at(180), 0, 0, 255);
    EXPECT_RGB(drawRow(tree, 20)[50], 0, 0, 255); // above it neither

    // Narrowed to 60, the same mask draws again without a trace of its wider self.
    masked->mask->width = 60;
    row = drawRow(tree, 50);
    // The clip now spans 70 to 130 with thirds of 20: white to 90, grey to 110, black to 130. So
    // 80 is red and 120 hidden, while 50, red before, lies outside.
    EXPECT_RGB(at(80), 255, 0, 0);
    EXPECT_RGB(at(120), 0, 0, 255);
    EXPECT_RGB(at(50), 0, 0, 255);
}

TEST_F(SmoothDrawing, AtlasFramesNeverShowTheirNeighbours) {
    auto sheet = twoFrames(8, {255, 0, 0, 255}, {0, 0, 255, 255});

    engine::Group tree;
    auto red = picture(tree, 50, 80);
    red->sheet = sheet;
    red->frame = 1;
    auto blue = picture(tree, 150, 80);
    blue->sheet = sheet;
    blue->frame = 2;

    auto row = drawRow(tree, 50);
    // The frames land on 10 to 90 and 110 to 190. The scan runs to within about a pixel of those
    // edges, where smoothing would reach into the next frame's texels.
    for (int x = 11; x < 89; ++x) {
        EXPECT_LT(row[static_cast<std::size_t>(x)].b, 10) << x;
        EXPECT_LT(row[static_cast<std::size_t>(x + 100)].r, 10) << x + 100;
    }
}

// A picture of `w` x `h` with an opaque `colour` square of `side` in its middle and a
// transparent margin around it.
void writeMarginedPicture(const fs::path& file, int w, int h, int side, SDL_Color colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    // A side of 6 in 16 leaves a margin of 5 all round. A side of 0 fills nothing and yields a
    // fully transparent picture.
    SDL_Rect inner{(w - side) / 2, (h - side) / 2, side, side};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

TEST_F(SmoothDrawing, ShortcutsLeaveEveryPixelAsTheFullDrawingDoes) {
    writeMarginedPicture(root / "margen.png", 16, 16, 6, {250, 40, 10, 255});
    writeMarginedPicture(root / "vacio.png", 8, 8, 0, {0, 0, 0, 0});
    writePicture(root / "opaco.png", 4, 4, {{30, 200, 90, 255}});
    auto sheet = twoFrames(16, {255, 0, 0, 128}, {0, 0, 255, 255});

    struct Case {
        const char* name;
        std::function<void(engine::Group&)> build;
        bool spares; // fewer pixels are filled
    };
    auto white = [](engine::Group& tree, float x, float w) {
        auto r = std::make_shared<engine::Shape>(engine::NodeKind::rect);
        r->x = x, r->y = 50, r->width = w, r->height = 100;
        r->color = {255, 255, 255, 255};
        tree.insert(r);
        return r;
    };
    const std::vector<Case> cases = {
        {"a margined picture, enlarged, turned and tinted",
         [&](engine::Group& tree) {
             white(tree, 100, 200);
             auto p = picture(tree, 70.3f, 70);
             // The position off the pixel grid, the enlargement and the turn put the visible
             // part's edges between pixels, where cutting the margin too tightly would show.
             p->path = "margen.png";
             p->rotation = 17;
             p->color = {200, 255, 120, 200};
             picture(tree, 150.6f, 33)->path = "margen.png";
         },
         true},
        {"added onto, and multiplied onto, what lies beneath",
         [&](engine::Group& tree) {
             white(tree, 100, 200)->color = {90, 90, 160, 255};
             auto add = picture(tree, 60, 70);
             add->path = "margen.png";
             // Transparent texels must neither brighten nor darken what lies beneath, so leaving
             // them out has to give the same result in both of these modes.
             add->blendMode = engine::BlendMode::add;
             auto mul = picture(tree, 140, 70);
             mul->path = "margen.png";
             mul->blendMode = engine::BlendMode::multiply;
         },
         true},
        {"frames of a sheet, one half transparent, one shrunk",
         [&](engine::Group& tree) {
             white(tree, 50, 100);
             for (int frame : {1, 2}) {
                 // Both frames are filled to their borders, so there is no margin to leave out and
                 // the pixel counts must be equal.
                 auto p = picture(tree, frame == 1 ? 60.5f : 140, frame == 1 ? 50 : 13.7f);
                 p->sheet = sheet;
                 p->frame = frame;
             }
         },
         false},
        {"a picture with nothing in it",
         [&](engine::Group& tree) {
             white(tree, 100, 200);
             picture(tree, 100, 60)->path = "vacio.png";
         },
         true},
        {"things under an opaque picture, and one that reaches past it",
         [&](engine::Group& tree) {
             // The opaque picture covers 55 to 145 by 5 to 95. The small picture at 90 to 110 lies
             // wholly beneath it, while the blue field, 53 to 147 over the full height, shows
             // around it and must still be drawn. The last picture comes after it and stays on
             // top.
             white(tree, 100, 60)->color = {255, 0, 0, 255};
             auto hidden = picture(tree, 100, 20);
             hidden->path = "margen.png";
             white(tree, 100, 94)->color = {0, 0, 255, 255};
             picture(tree, 100, 90)->path = "opaco.png";
             auto above = picture(tree, 100, 30);
             above->path = "margen.png";
         },
         true},
        {"under an opaque picture that is not quite opaque",
         [&](engine::Group& tree) {
             white(tree, 100, 60)->color = {255, 0, 0, 255};
             auto glass = picture(tree, 100, 90);
             glass->path = "opaco.png";
             // At 95 % the field beneath still shows through a little, so it may not be left out
             // and the pixel counts have to match.
             glass->alpha = 0.95f;
         },
         false},
    };
    // Switching all three options off gives the plain drawing as a reference. It shares the SDL
    // renderer with the fixture's own wrapper, so each result is copied out before the other one
    // draws.
    platform::Renderer full(renderer, root, *fonts, {false, false, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Group tree;
        c.build(tree);
        const auto expected = drawAll(full, tree);
        const auto got = drawAll(*drawing, tree);
        int worst = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            worst =
                std::max({worst, std::abs(got[i].r - expected[i].r),
                          std::abs(got[i].g - expected[i].g), std::abs(got[i].b - expected[i].b)});
        }
        // Two steps per channel allow for rounding; a missing edge or a wrongly hidden shape would
        // differ far more.
        EXPECT_LE(worst, 2);
        if (c.spares) {
            EXPECT_LT(drawing->stats().pixels, full.stats().pixels);
        } else {
            EXPECT_EQ(drawing->stats().pixels, full.stats().pixels);
        }
    }
}

TEST_F(SmoothDrawing, SheetsAndSmallPicturesShareATextureAndDrawTogether) {
    // A sheet's frame, then sixty small pictures of 200 x 200 pixels, each of its own colour,
    // side by side over a black screen: one draw, and each picture still shows its own colour
    // out to its very edge.
    auto sheet = twoFrames(16, {255, 255, 255, 255}, {0, 0, 255, 255});
    engine::Group tree;
    auto frame = picture(tree, 190, 10);
    frame->y = 80;
    frame->sheet = sheet;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        // Red rises to 217 and green falls to 14 at i = 59, and adjacent pictures differ by 3 and
        // 4, more than the tolerance of 2. Green would drop below 0 from i = 63, which limits how
        // many pictures this formula allows.
        writePicture(root / name, 200, 200,
                     {{static_cast<Uint8>(40 + 3 * i), static_cast<Uint8>(250 - 4 * i), 77, 255}});
        // Picture i covers exactly the pixels 3i to 3i + 2, so even its outermost columns are
        // compared and colour from a neighbour in the shared texture would show.
        auto p = picture(tree, 1.5f + 3.0f * static_cast<float>(i), 3);
        p->path = name;
    }
    auto got = drawRow(tree, 50);
    EXPECT_EQ(drawing->stats().calls, 61);
    EXPECT_EQ(drawing->stats().draws, 1 + 1); // the clear, then everything at once
    for (int i = 0; i < 60; ++i) {
        for (int x = 3 * i; x < 3 * i + 3; ++x) {
            EXPECT_NEAR(got[static_cast<std::size_t>(x)].r, 40 + 3 * i, 2) << i;
            EXPECT_NEAR(got[static_cast<std::size_t>(x)].g, 250 - 4 * i, 2) << i;
        }
    }
}

TEST_F(SmoothDrawing, AStillTreeIsNotDrawnAgainAndAnyChangeIsDrawn) {
    auto sheet = twoFrames(16, {255, 0, 0, 255}, {0, 0, 255, 255});

    engine::Group tree;
    auto group = std::make_shared<engine::Group>();
    tree.insert(group);
    auto box = std::make_shared<engine::Shape>(engine::NodeKind::rect);
    box->x = 50, box->y = 50, box->width = 20, box->height = 20;
    box->color = {255, 255, 255, 255};
    group->insert(box);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->sheet = sheet;
    sprite->sequences = {{.name = "a", .start = 1, .count = 2}};
    sprite->setSequence("a");
    sprite->x = 120, sprite->y = 50, sprite->width = sprite->height = 16;
    group->insert(sprite);

    platform::View view;
    view.width = 200;
    view.height = 100;
    using platform::Redraw;
    // Nothing has been drawn yet, so the first call must draw; the second finds the same tree and
    // view and returns false.
    ASSERT_TRUE(drawing->draw(tree, view, Redraw::whenChanged));
    EXPECT_FALSE(drawing->draw(tree, view, Redraw::whenChanged));
    EXPECT_TRUE(drawing->draw(tree, view, Redraw::always));

    // The changes run in order on one tree and add up, so their order matters: the picture clip
    // needs the mask made just before it, and box is removed last because earlier steps alter it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved", [&] { box->x += 0.25f; }},
        {"a parent moved", [&] { group->y += 1; }},
        {"turned", [&] { box->rotation = 3; }},
        {"fainter", [&] { group->alpha = 0.5f; }},
        {"recoloured", [&] { box->color.g = 10; }},
        {"stroked",
         [&] {
             box->strokeWidth = 2, box->strokeColor = {0, 0, 0, 255};
         }},
        {"another frame", [&] { sprite->setFrame(2); }},
        {"blended otherwise", [&] { sprite->blendMode = engine::BlendMode::add; }},
        {"hidden", [&] { sprite->isVisible = false; }},
        {"clipped",
         [&] {
             group->mask = engine::ClipMask{60, 50, 100, 60, {}};
         }},
        {"clipped by a picture", [&] { group->mask->image = "hoja.png"; }},
        {"a child more",
         [&] {
             auto more = std::make_shared<engine::Shape>(engine::NodeKind::rect);
             more->width = more->height = 5;
             group->insert(more);
         }},
        {"a child fewer", [&] { box->removeSelf(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // The first call must notice the change, even a move of a quarter pixel; the second shows
        // that the new state was remembered, so one change costs one drawing.
        EXPECT_TRUE(drawing->draw(tree, view, Redraw::whenChanged));
        EXPECT_FALSE(drawing->draw(tree, view, Redraw::whenChanged));
    }
    // The tree is untouched here: a different view alone must also cause a redraw.
    view.width = 190;
    EXPECT_TRUE(drawing->draw(tree, view, Redraw::whenChanged));
}

} // namespace
