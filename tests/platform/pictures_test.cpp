#include "platform/assets.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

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
    }
    void TearDown() override { fs::remove_all(root); }
    // The width of the picture taken, 0 when there is none.
    static int width(platform::PictureFiles& files, const std::string& path, float scale = 1) {
        SDL_Surface* s = files.take(path, scale);
        const int w = s ? s->w : 0;
        SDL_FreeSurface(s);
        return w;
    }
    static std::string picture(int i) { return "images/p" + std::to_string(i) + ".png"; }
    fs::path root;
};

TEST_F(Pictures, PreparedOrNotEachPictureIsDecodedFromItsOwnFile) {
    platform::PictureFiles files(root);
    // Asked for ahead on the workers, all at once, and some taken straight away.
    for (int i = 0; i < 12; ++i) {
        files.prepare(picture(i), 1);
    }
    for (int i : {11, 3, 7, 0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        EXPECT_EQ(width(files, picture(i)), 8 + i) << i;
    }
    // Held by the taker, a picture is not decoded again when it is prepared again.
    files.prepare(picture(3), 1);
    EXPECT_EQ(files.waiting(), 0u);
    // A screen of twice the pixels takes the "@2x" file where there is one.
    EXPECT_EQ(width(files, picture(0), 2), 16);
    EXPECT_EQ(width(files, picture(1), 2), 9);
    // A missing file gives nothing, asked for ahead or not.
    files.prepare("images/nada.png", 1);
    EXPECT_EQ(width(files, "images/nada.png"), 0);
    EXPECT_EQ(width(files, "images/tampoco.png"), 0);
}

TEST_F(Pictures, APictureDecodedAheadWaitsWhileAnythingWantsIt) {
    platform::PictureFiles files(root);
    auto sheet = std::make_shared<engine::ImageSheet>();
    sheet->path = picture(1);
    files.prepare(sheet->path, 1, sheet);
    files.prepare(picture(2), 1);
    files.prepare(picture(3), 1);
    engine::Group tree;
    auto shown = std::make_shared<engine::Image>();
    shown->path = picture(2);
    shown->isVisible = false;
    tree.insert(shown);
    std::set<std::string_view> paths;
    platform::referencedPictures(tree, paths);
    EXPECT_EQ(paths, (std::set<std::string_view>{picture(2)}));

    // What is still decoding is never let go; the sweeps below count only once it is done.
    files.settle();
    for (int i = 0; i < 5; ++i) {
        files.sweep(paths);
    }
    EXPECT_EQ(files.waiting(), 2u) << "the sheet's and the one in the tree, hidden or not";
    EXPECT_TRUE(files.kept(picture(1), 1));
    sheet.reset();
    EXPECT_FALSE(files.kept(picture(1), 1));
    for (int i = 0; i < 5; ++i) {
        files.sweep({});
    }
    EXPECT_EQ(files.waiting(), 0u);
    // Let go of, a picture comes back from its file when it is wanted again.
    EXPECT_EQ(width(files, picture(1)), 9);
    files.forget(picture(1), 1);
    EXPECT_EQ(width(files, picture(1)), 9);
}

} // namespace
