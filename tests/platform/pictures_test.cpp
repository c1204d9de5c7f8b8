#include "platform/assets.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

void writePicture(const fs::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    fs::create_directories(file.parent_path());
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pictures-XXXXXX").string();
        root = fs::path(::mkdtemp(pattern.data()));
        for (int i = 0; i < 12; ++i) {
            writePicture(root / "images" / ("p" + std::to_string(i) + ".png"), 8 + i, 4);
        }
        writePicture(root / "images" / "p0@2x.png", 16, 8);
        target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        fs::remove_all(root);
    }
    // Frames go by with `tree` on screen, long enough for anything unused to be let go.
    static void frames(platform::Pictures& pictures, const engine::Node& tree) {
        for (int i = 0; i < 300; ++i) {
            pictures.endFrame(tree);
        }
    }

    fs::path root;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(Pictures, PreparedOrNotEachPictureIsServedFromItsOwnFile) {
    platform::Pictures pictures(renderer, root);
    // Asked for ahead on the workers, all at once, and some straight away.
    for (int i = 0; i < 12; ++i) {
        pictures.prepare("images/p" + std::to_string(i) + ".png", 1);
    }
    for (int i : {11, 3, 7, 0}) {
        const platform::PictureTexture* t =
            pictures.get("images/p" + std::to_string(i) + ".png", 1);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->width, 8 + i);
    }
    engine::Group nothing;
    pictures.endFrame(nothing);
    for (int i = 0; i < 12; ++i) {
        const platform::PictureTexture* t =
            pictures.get("images/p" + std::to_string(i) + ".png", 1);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->width, 8 + i);
        EXPECT_NE(t->texture, nullptr);
    }
    // A screen of twice the pixels takes the "@2x" file where there is one.
    EXPECT_EQ(pictures.get("images/p0.png", 2)->width, 16);
    EXPECT_EQ(pictures.get("images/p1.png", 2)->width, 9);
    // A missing file gives nothing, asked for ahead or not.
    pictures.prepare("images/nada.png", 1);
    EXPECT_EQ(pictures.get("images/nada.png", 1), nullptr);
    EXPECT_EQ(pictures.get("images/tampoco.png", 1), nullptr);
}

TEST_F(Pictures, APictureStaysWhileAnythingRefersToIt) {
    platform::Pictures pictures(renderer, root);
    engine::Group tree;
    auto shown = std::make_shared<engine::Image>();
    shown->path = "images/p1.png";
    tree.insert(shown);
    auto hidden = std::make_shared<engine::Image>();
    hidden->path = "images/p2.png";
    hidden->isVisible = false;
    tree.insert(hidden);
    auto sprite = std::make_shared<engine::Sprite>();
    auto sheet = std::make_shared<engine::ImageSheet>();
    sheet->path = "images/p3.png";
    sprite->sheet = sheet;
    tree.insert(sprite);
    // A sheet made ahead of any sprite, and a picture asked for that never came.
    auto spare = std::make_shared<engine::ImageSheet>();
    spare->path = "images/p4.png";
    pictures.prepare(spare->path, 1, spare);
    pictures.prepare("images/p5.png", 1);
    for (const char* p : {"images/p1.png", "images/p2.png", "images/p3.png"}) {
        ASSERT_NE(pictures.get(p, 1), nullptr);
    }

    frames(pictures, tree);
    EXPECT_EQ(pictures.held(), 4u) << "p5 goes; the shown, the hidden and both sheets stay";

    sprite->sheet.reset();
    sheet.reset();
    spare.reset();
    hidden->removeSelf();
    frames(pictures, tree);
    EXPECT_EQ(pictures.held(), 1u);
    EXPECT_NE(pictures.get("images/p1.png", 1), nullptr);

    // Let go of, a picture comes back from its file when it is wanted again.
    shown->removeSelf();
    frames(pictures, tree);
    EXPECT_EQ(pictures.held(), 0u);
    EXPECT_EQ(pictures.get("images/p2.png", 1)->width, 10);
}

} // namespace
