/*
 * Runs the artwork tool once for the whole suite and compares the folder it leaves with two
 * tables, one of pictures and one of animation sheets. Sizes are read straight from the file
 * headers, while the checks on frames and edges decode the pictures with cairo and look at their
 * alpha. Tests that look at the output first assert the tool's exit status, since nothing below it
 * means anything after a failed run. Two further runs check that the output repeats byte for byte
 * and that a folder that cannot be made is refused.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Runs the artwork tool into a fresh folder and checks what the game reads from it: every picture
// under its name and at its size, and animated sheets whose frames hold a whole unit.
namespace {

namespace fs = std::filesystem;

struct Expected {
    const char* path;  // below images/
    int width, height; // content units, which are the pixels of the plain file
    bool twin;         // a double-size "@2x" file stands beside it
};

// This list has to be complete: WritesNothingElseAndStaysSmall derives the exact number of files
// from it, so a new picture needs a new entry here. A wrong twin value breaks that count as well.
const Expected pictures[] = {
    {"D1.png", 55, 55, true},
    {"D10.png", 55, 55, true},
    {"D10Boton.png", 43, 53, true},
    {"D1Boton.png", 43, 53, true},
    {"D2.png", 55, 55, true},
    {"D2Boton.png", 43, 53, true},
    {"D3.png", 55, 55, true},
    {"D3Boton.png", 43, 53, true},
    {"D4.png", 55, 55, true},
    {"D4Boton.png", 43, 53, true},
    {"D5.png", 55, 55, true},
    {"D5Boton.png", 43, 53, true},
    {"D6.png", 55, 55, true},
    {"D6Boton.png", 43, 53, true},
    {"D7.png", 55, 55, true},
    {"D7Boton.png", 43, 53, true},
    {"D8.png", 55, 55, true},
    {"D8Boton.png", 43, 53, true},
    {"D9.png", 55, 55, true},
    {"D9Boton.png", 43, 53, true},
    {"Dlocked.png", 55, 55, true},
    {"adnMaxPanel.png", 55, 55, true},
    {"adnRegenPanel.png", 55, 55, true},
    {"backHabilidadItem.png", 378, 44, true},
    {"backHabilidadItemOver.png", 378, 44, true},
    {"baseDefensa.png", 255, 255, true},
    {"baseDefensaBack.png", 255, 255, true},
    {"basePanel.png", 55, 55, true},
    {"baseVirus.png", 255, 255, true},
    {"baseVirusBack.png", 255, 255, true},
    {"bola.png", 12, 12, true},
    {"bonus-en.png", 80, 32, true},
    {"bonus-es.png", 80, 32, true},
    {"boton.png", 150, 50, true},
    {"botonCerrarHabilidades.png", 35, 35, true},
    {"botonCerrarHabilidadesOver.png", 35, 35, true},
    {"botonDesbloquear.png", 47, 47, true},
    {"botonDesbloquearOver.png", 47, 47, true},
    {"botonOver.png", 150, 50, true},
    {"botonSalirApp.png", 62, 62, true},
    {"botonSalirAppUp.png", 62, 62, true},
    {"botonSocial1.png", 50, 50, true},
    {"botonSocial1Over.png", 50, 50, true},
    {"botonSocial2.png", 50, 50, true},
    {"botonSocial2Over.png", 50, 50, true},
    {"botonUpgrade-en.png", 47, 47, true},
    {"botonUpgrade-es.png", 47, 47, true},
    {"botonUpgradeOver-en.png", 47, 47, true},
    {"botonUpgradeOver-es.png", 47, 47, true},
    {"britain.png", 72, 72, true},
    {"btnAdnMax.png", 55, 55, true},
    {"btnAdnRegen.png", 55, 55, true},
    {"btnBase.png", 55, 55, true},
    {"candado.png", 40, 48, true},
    {"celulasMadreGrande.png", 25, 25, true},
    {"checkBox.png", 24, 24, true},
    {"checkBoxPaloma.png", 24, 24, true},
    {"defensa10s.png", 256, 256, true},
    {"defensa1s.png", 256, 256, true},
    {"defensa2s.png", 256, 256, true},
    {"defensa3s.png", 512, 256, true},
    {"defensa4s.png", 256, 256, true},
    {"defensa5s.png", 256, 256, true},
    {"defensa6s.png", 256, 256, true},
    {"defensa7s.png", 256, 256, true},
    {"defensa8s.png", 256, 256, true},
    {"defensa9s.png", 512, 256, true},
    {"desbloquearHabilidad.png", 35, 35, true},
    {"desbloquearHabilidadOver.png", 35, 35, true},
    {"estrella1.png", 64, 64, true},
    {"estrella1Niveles.png", 47, 45, true},
    {"estrella1b.png", 64, 64, true},
    {"estrella2.png", 64, 64, true},
    {"estrella2Niveles.png", 47, 45, true},
    {"estrella2NivelesGris.png", 47, 45, true},
    {"estrella2b.png", 64, 64, true},
    {"estrella3.png", 64, 64, true},
    {"estrella3Niveles.png", 47, 45, true},
    {"estrella3NivelesGris.png", 47, 45, true},
    {"estrella3b.png", 64, 64, true},
    {"estrellaSola.png", 20, 20, true},
    {"flechaTutorial.png", 25, 49, true},
    {"fondo1.png", 1280, 400, false},
    {"fondo2.png", 1280, 400, false},
    {"fondo3.png", 1280, 400, false},
    {"fondoBarraInf.png", 600, 75, true},
    {"fondoBotonesHome.png", 160, 204, true},
    {"fondoEscenaMejoras.png", 600, 380, true},
    {"fondoNivel.png", 80, 80, true},
    {"fondoNivelOver.png", 80, 80, true},
    {"fondoSlot.png", 47, 47, true},
    {"habilidades/abono.png", 40, 40, true},
    {"habilidades/candado.png", 40, 40, true},
    {"habilidades/congela.png", 40, 40, true},
    {"habilidades/derretir.png", 40, 40, true},
    {"habilidades/enBotones/abono17.png", 17, 17, true},
    {"habilidades/enBotones/congela17.png", 17, 17, true},
    {"habilidades/enBotones/derretir17.png", 17, 17, true},
    {"habilidades/enBotones/envenena17.png", 17, 17, true},
    {"habilidades/enBotones/knockback17.png", 17, 17, true},
    {"habilidades/enBotones/ninguna17.png", 17, 17, true},
    {"habilidades/enBotones/recuperaVida17.png", 17, 17, true},
    {"habilidades/enBotones/roids17.png", 17, 17, true},
    {"habilidades/enBotones/sacrificio17.png", 17, 17, true},
    {"habilidades/enBotones/ultimoAtaque17.png", 17, 17, true},
    {"habilidades/enBotones/vengador17.png", 17, 17, true},
    {"habilidades/envenena.png", 40, 40, true},
    {"habilidades/knockback.png", 40, 40, true},
    {"habilidades/ninguna.png", 40, 40, true},
    {"habilidades/recuperaVida.png", 40, 40, true},
    {"habilidades/roids.png", 40, 40, true},
    {"habilidades/sacrificio.png", 40, 40, true},
    {"habilidades/ultimoAtaque.png", 40, 40, true},
    {"habilidades/vengador.png", 40, 40, true},
    {"home.jpg", 600, 380, true},
    {"icon.png", 256, 256, false},
    {"imgFlecha.png", 60, 60, true},
    {"imgFlechaOver.png", 60, 60, true},
    {"imgGanoCelulas.png", 30, 30, true},
    {"imgGanoSoldados.png", 30, 30, true},
    {"imgGanoVida.png", 30, 30, true},
    {"logo.png", 200, 129, true},
    {"logoOrvandel.png", 236, 81, true},
    {"marcoDescripcion.png", 200, 250, true},
    {"marcoPresentacion.png", 199, 195, true},
    {"mascaraHabilidades.jpg", 436, 240, false},
    {"mascaraMinimapa.jpg", 100, 40, true},
    {"mejorarHabilidades-en.png", 35, 35, true},
    {"mejorarHabilidades-enOver.png", 35, 35, true},
    {"mejorarHabilidades-es.png", 35, 35, true},
    {"mejorarHabilidades-esOver.png", 35, 35, true},
    {"mundo1.png", 295, 197, true},
    {"mundo2.png", 295, 197, true},
    {"mundo3.png", 295, 197, true},
    {"mundoComingSoon.png", 295, 197, true},
    {"presentacionPaloma.png", 45, 40, true},
    {"publicidad.png", 600, 380, true},
    {"sombra.png", 100, 26, true},
    {"spain.png", 72, 72, true},
    {"spritesheet1.png", 1024, 1024, false},
    {"txtFail-en.png", 260, 60, true},
    {"txtFail-es.png", 260, 60, true},
    {"virus10s.png", 256, 256, true},
    {"virus11s.png", 256, 256, true},
    {"virus12s.png", 256, 256, true},
    {"virus1s.png", 256, 256, true},
    {"virus2s.png", 256, 256, true},
    {"virus3s.png", 256, 256, true},
    {"virus4s.png", 256, 256, true},
    {"virus5s.png", 256, 256, true},
    {"virus6s.png", 256, 256, true},
    {"virus7s.png", 256, 256, true},
    {"virus8s.png", 256, 256, true},
    {"virus9s.png", 256, 256, true},
    {"virusBoss1.png", 512, 512, true},
    {"virusBoss2.png", 512, 512, true},
    {"virusBoss3.png", 512, 512, true},
    {"virusMB1.png", 256, 256, true},
};

// Sizes are content units without the one-unit border that surrounds every frame, so neighbouring
// frames start frameWidth + 2 and frameHeight + 2 apart. Frames run left to right, then down. For
// defensa3s.png, 512 / 93 gives 5 columns, so its 15 frames fill 3 rows.
struct Sheet {
    const char* file;
    int frameWidth, frameHeight, frames;
};

// Kinds 6, 8 and 10 keep their pictures under each other's numbers, each with its own geometry.
const Sheet sheets[] = {
    {"defensa1s.png", 55, 44, 20},   {"defensa2s.png", 59, 46, 16},
    {"defensa3s.png", 91, 73, 15},   {"defensa4s.png", 62, 52, 16},
    {"defensa5s.png", 62, 49, 16},   {"defensa6s.png", 62, 49, 20},
    {"defensa7s.png", 77, 55, 12},   {"defensa8s.png", 62, 58, 16},
    {"defensa9s.png", 72, 55, 23},   {"defensa10s.png", 49, 62, 20},
    {"virus1s.png", 57, 44, 20},     {"virus2s.png", 57, 44, 20},
    {"virus3s.png", 68, 48, 15},     {"virus4s.png", 60, 49, 16},
    {"virus5s.png", 76, 43, 15},     {"virus8s.png", 53, 44, 20},
    {"virus7s.png", 62, 48, 20},     {"virus10s.png", 68, 45, 15},
    {"virus9s.png", 56, 48, 20},     {"virus6s.png", 51, 62, 16},
    {"virus11s.png", 57, 46, 20},    {"virus12s.png", 52, 48, 20},
    {"virusMB1.png", 57, 44, 20},    {"virusBoss1.png", 114, 88, 20},
    {"virusBoss2.png", 120, 96, 17}, {"virusBoss3.png", 113, 98, 20},
};

std::string twinName(const std::string& path) {
    const auto dot = path.rfind('.');
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

// Width and height from a PNG's header or a JPEG's frame marker.
std::pair<int, int> pixelSize(const fs::path& file) {
    // Reads only as much structure as the size needs, without decoding. A file that cannot be
    // read, or is neither format, ends as {0, 0}, which matches no entry in the table.
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
    // The length check keeps the reads below inside the data, as the height ends at byte 23.
    if (d.size() > 24 && d[0] == 0x89 && d[1] == 'P') {
        // Joins four bytes with the highest first, as PNG stores its numbers: 00 00 02 00 gives
        // 512.
        auto be = [&](std::size_t i) {
            return d[i] << 24 | d[i + 1] << 16 | d[i + 2] << 8 | d[i + 3];
        };
        // The first chunk is the header; its fields follow 8 bytes of signature, 4 of length and 4
        // of type, so width is at 16 and height at 20.
        return {be(16), be(20)};
    }
    // A JPEG is walked segment by segment, starting behind its two-byte start marker. The bound
    // covers d[i + 8], the furthest byte read in the loop.
    for (std::size_t i = 2; i + 9 < d.size();) {
        // Each segment must begin with 0xff; anything else means the walk has lost its place, and
        // the result is {0, 0}.
        if (d[i] != 0xff) {
            break;
        }
        const int marker = d[i + 1];
        const int length = d[i + 2] << 8 | d[i + 3];
        // These markers open baseline, extended and progressive frames, the segments that carry
        // the picture's size.
        if (marker >= 0xc0 && marker <= 0xc2) {
            // Height is stored before width, so the pair is swapped here. A width of 600 is stored
            // as 02 58, which is 2 * 256 + 88.
            return {d[i + 7] << 8 | d[i + 8], d[i + 5] << 8 | d[i + 6]};
        }
        // The stored length counts its own two bytes but not the two of the marker, hence the
        // extra 2.
        i += 2 + static_cast<std::size_t>(length);
    }
    return {0, 0};
}

class Artwork : public testing::Test {
protected:
    // Called by GoogleTest once before the first test of the suite, so all tests share one output
    // folder and must leave it as they found it.
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() /
                             ("quenbrill-artwork-" + std::to_string(::getpid())));
        // Files left from an earlier run would be counted as output by the test that allows
        // nothing extra.
        fs::remove_all(*root_);
        const std::string command = std::string(QUENBRILL_ARTWORK_EXE) + " " + root_->string();
        status_ = std::system(command.c_str());
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }
    static fs::path images() { return *root_ / "images"; }
    // Valid only between SetUpTestSuite and TearDownTestSuite, so images() must not be used
    // outside a test.
    static inline fs::path* root_ = nullptr;
    // Starts at a failure value, so a test cannot pass its first assertion unless the tool was run
    // and returned 0.
    static inline int status_ = -1;
};

TEST_F(Artwork, WritesEveryPictureAtItsSize) {
    ASSERT_EQ(status_, 0);
    for (const Expected& e : pictures) {
        SCOPED_TRACE(e.path);
        ASSERT_TRUE(fs::exists(images() / e.path));
        EXPECT_EQ(pixelSize(images() / e.path), std::make_pair(e.width, e.height));
        if (e.twin) {
            ASSERT_TRUE(fs::exists(images() / twinName(e.path)));
            // Both sides double: D10Boton.png is 43 by 53, so its twin must be 86 by 106.
            EXPECT_EQ(pixelSize(images() / twinName(e.path)),
                      std::make_pair(2 * e.width, 2 * e.height));
        }
    }
}

TEST_F(Artwork, WritesNothingElseAndStaysSmall) {
    ASSERT_EQ(status_, 0);
    std::size_t count = 0, bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(*root_)) {
        if (entry.is_regular_file()) {
            ++count;
            bytes += entry.file_size();
            // The first part of the path below the root must be images, so a stray file beside
            // that folder is reported even if the total happens to fit.
            EXPECT_EQ(fs::relative(entry.path(), *root_).begin()->string(), "images");
        }
    }
    std::size_t expected = 0;
    for (const Expected& e : pictures) {
        expected += e.twin ? 2 : 1;
    }
    // A missing file could balance an extra one in this sum; WritesEveryPictureAtItsSize covers
    // the missing side by looking for each name.
    EXPECT_EQ(count, expected);
    // The limit is 25 * 1048576 = 26214400 bytes for all files together.
    EXPECT_LT(bytes, 25u << 20);
}

// Every frame holds a unit that stands on the frame's bottom edge and touches none of its other
// edges, at both sizes.
TEST_F(Artwork, SheetFramesHoldWholeUnits) {
    ASSERT_EQ(status_, 0);
    for (const Sheet& s : sheets) {
        for (int scale : {1, 2}) {
            const std::string name = scale == 1 ? s.file : twinName(s.file);
            SCOPED_TRACE(name);
            cairo_surface_t* image = cairo_image_surface_create_from_png((images() / name).c_str());
            ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
            const unsigned char* data = cairo_image_surface_get_data(image);
            const int stride = cairo_image_surface_get_stride(image);
            // Dividing by scale first brings the width back to units, so both sizes give the same
            // layout. The remainder at the right is unused: for defensa1s.png, 256 / 57 gives 4
            // columns.
            const int columns = cairo_image_surface_get_width(image) / scale / (s.frameWidth + 2);
            // Cairo keeps 32 bits per pixel with alpha in the highest byte, which is byte 3 on a
            // little-endian machine. Rows are stride bytes apart.
            auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; };
            for (int f = 0; f < s.frames; ++f) {
                SCOPED_TRACE("frame " + std::to_string(f + 1));
                // Column times pitch, plus 1 to step over the border, then scaled to pixels. In
                // defensa1s.png, f = 5 is column 1 of row 1, so x0 is 57 + 1 = 58 and y0 is 46 + 1
                // = 47; in the twin they are 116 and 94.
                const int x0 = ((f % columns) * (s.frameWidth + 2) + 1) * scale;
                const int y0 = ((f / columns) * (s.frameHeight + 2) + 1) * scale;
                const int w = s.frameWidth * scale, h = s.frameHeight * scale;
                // The four edge values hold the strongest alpha found along that edge, while
                // inside counts pixels that are more than half opaque.
                int left = 0, right = 0, top = 0, bottom = 0, inside = 0;
                for (int y = 0; y < h; ++y) {
                    left = std::max<int>(left, alpha(x0, y0 + y));
                    right = std::max<int>(right, alpha(x0 + w - 1, y0 + y));
                    for (int x = 0; x < w; ++x) {
                        inside += alpha(x0 + x, y0 + y) > 128;
                    }
                }
                for (int x = 0; x < w; ++x) {
                    top = std::max<int>(top, alpha(x0 + x, y0));
                    bottom = std::max<int>(bottom, alpha(x0 + x, y0 + h - 1));
                }
                // More than a tenth of the frame must be filled: for 55 by 44 that is over 242
                // pixels.
                EXPECT_GT(inside, w * h / 10) << "frame is nearly empty";
                // Alpha up to 8 of 255 still counts as clear, so a faint trace at an edge passes.
                // The same limit holds for the right and the top.
                EXPECT_LE(left, 8);
                EXPECT_LE(right, 8);
                EXPECT_LE(top, 8);
                // One pixel of the bottom row with a quarter of full alpha is enough to count as
                // standing.
                EXPECT_GE(bottom, 64) << "unit does not stand on the bottom edge";
            }
            cairo_surface_destroy(image);
        }
    }
}

// Pictures that the battle draws something over or against, and the edges they must keep: the
// player's base stands with its right edge on the field and must not be cut off there, and the
// add buttons wear a square cover while they cool down, which must not poke out of them.
TEST_F(Artwork, PicturesKeepTheEdgesTheBattleDrawsAgainst) {
    ASSERT_EQ(status_, 0);
    // lastColumnClear asks for a fully transparent rightmost column; framed asks for full opacity
    // along all four edges.
    enum class Edge { lastColumnClear, framed };
    struct Case {
        std::string file;
        Edge edge;
    };
    std::vector<Case> cases{{"baseDefensaBack.png", Edge::lastColumnClear},
                            {"baseDefensa.png", Edge::lastColumnClear}};
    // Covers D1Boton.png to D10Boton.png, one for each add button.
    for (int n = 1; n <= 10; ++n) {
        cases.push_back({"D" + std::to_string(n) + "Boton.png", Edge::framed});
    }
    for (const Case& c : cases) {
        for (const std::string& name : {c.file, twinName(c.file)}) {
            SCOPED_TRACE(name);
            cairo_surface_t* image = cairo_image_surface_create_from_png((images() / name).c_str());
            ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
            const unsigned char* data = cairo_image_surface_get_data(image);
            const int stride = cairo_image_surface_get_stride(image);
            const int w = cairo_image_surface_get_width(image);
            const int h = cairo_image_surface_get_height(image);
            auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; };
            // Both counts are taken for every picture, and the case's edge decides which one is
            // checked. drawn is pixels with any alpha in the last column, open is edge pixels
            // short of 255.
            int drawn = 0, open = 0;
            for (int y = 0; y < h; ++y) {
                drawn += alpha(w - 1, y) != 0;
                open += (alpha(0, y) < 255) + (alpha(w - 1, y) < 255);
            }
            for (int x = 0; x < w; ++x) {
                // Corner pixels are also counted by the loop over the rows, which does not matter
                // because the only accepted total is 0.
                open += (alpha(x, 0) < 255) + (alpha(x, h - 1) < 255);
            }
            if (c.edge == Edge::lastColumnClear) {
                EXPECT_EQ(drawn, 0) << "pixels drawn in the last column";
            } else {
                EXPECT_EQ(open, 0) << "edge pixels not wholly opaque";
            }
            cairo_surface_destroy(image);
        }
    }
}

TEST_F(Artwork, SameBytesEveryRun) {
    ASSERT_EQ(status_, 0);
    // Resolves to a sibling of the shared folder, not a place inside it, so the second run cannot
    // change the files that the other tests count.
    const fs::path again = *root_ / ".." / (root_->filename().string() + "-again");
    fs::remove_all(again);
    ASSERT_EQ(std::system((std::string(QUENBRILL_ARTWORK_EXE) + " " + again.string()).c_str()), 0);
    // A sample that takes in a large sheet, a double-size twin, a background without a twin and a
    // JPEG.
    for (const char* file : {"spritesheet1.png", "defensa3s@2x.png", "fondo2.png", "home.jpg"}) {
        std::ifstream a(images() / file, std::ios::binary),
            b(again / "images" / file, std::ios::binary);
        const std::string x((std::istreambuf_iterator<char>(a)), {}),
            y((std::istreambuf_iterator<char>(b)), {});
        EXPECT_EQ(x, y) << file;
    }
    fs::remove_all(again);
}

TEST_F(Artwork, RefusesAnUnwritableFolder) {
    // On Linux /proc is made by the kernel and no ordinary folder can be created in it, not even
    // by root. The tool's error output is dropped because the failure is expected.
    const std::string command = std::string(QUENBRILL_ARTWORK_EXE) + " /proc/quenbrill 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

} // namespace
