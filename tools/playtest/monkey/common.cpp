/*
 * Groundwork for robustness runs of the game: repeatable random numbers, throwaway folders, the
 * way back to the home screen, and saved files held against a running game. The screen helpers
 * read the scene tree through the Driver; leadHome() also acts on it, and uses the describing
 * helpers when it gets stuck. enrichProgress() saves made-up progress, readSaved() reads files and
 * loadedDifferently() compares them with the game, which tells something only if they were read
 * before that game could save over them.
 */
#include "monkey/common.h"

#include "battle/modulo.h"
#include "shell/habilidad.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

namespace playtest {

namespace fs = std::filesystem;

// The state moves on by an odd constant, so it takes all 2^64 values before repeating. The
// scrambling works on the copy z, and the whole sequence follows from the starting state.
std::uint64_t Chance::next() {
    // splitmix64: small, fast and the same on every machine.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Both ends are included: between(1, 10) has a span of 10, next() % 10 gives 0 to 9, and the
// result is 1 to 10. An empty or reversed range returns lo without a draw, so the sequence does
// not advance.
long long Chance::between(long long lo, long long hi) {
    if (hi <= lo) {
        return lo;
    }
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<long long>(next() % span);
}

double Chance::real(double lo, double hi) {
    // A double holds 53 bits exactly, so the shifted draw times 2^-53 is an even fraction from 0
    // up to but not including 1.
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53;
}

ScratchFolder::ScratchFolder(const std::string& prefix) {
    // mkdtemp overwrites the six X in place, so it needs a writable buffer, which holds the real
    // name afterwards. If this throws, the destructor does not run, and there is no folder to
    // remove.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a folder in " + fs::temp_directory_path().string());
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // A mutant may have left a folder without rights to enter; open it again first.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator steps into a folder only on increment(), so the rights given in the loop's body
    // are there before the walk goes inside.
    for (fs::recursive_directory_iterator
             it(path_, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        // is_directory() follows links, so links are ruled out separately; otherwise a folder
        // outside this one could have its rights changed.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::remove_all(path_, ec);
}

bool atHome(Driver& driver) {
    auto& scenes = driver.stage().scenes;
    // The name alone is not enough: while a change of scene is still running, the game does not
    // count as being at home.
    return scenes.currentName() == "escenaHome" && !scenes.inTransition();
}

bool waitForHome(Driver& driver, double limitMs) {
    return driver.waitUntil([&] { return atHome(driver); }, limitMs);
}

std::string whereAbouts(Driver& driver) {
    std::ostringstream out;
    out << driver.stage().scenes.currentName();
    if (driver.stage().scenes.inTransition()) {
        out << " (changing)";
    }
    if (quenbrill::Modulo* m = driver.modulo();
        m && m->estado != quenbrill::EstadoBatalla::ninguno) {
        out << ", battle " << quenbrill::nombreEstado(m->estado);
    }
    const auto& b = driver.shell().banderas;
    out << ", back '" << b.estadoBack << "'";
    if (b.estadoEspera) {
        out << ", input covered";
    }
    if (driver.stage().alertShowing()) {
        out << ", alert";
    }
    return out.str();
}

namespace {

std::string describe(const engine::Node& node) {
    switch (node.kind()) {
    case engine::NodeKind::text:
        return "text '" + static_cast<const engine::Text&>(node).text() + "'";
    case engine::NodeKind::image: {
        const auto& image = static_cast<const engine::Image&>(node);
        return "picture " + (image.path.empty() && image.sheet ? image.sheet->path : image.path);
    }
    case engine::NodeKind::sprite:
        return "sprite " + node.name;
    case engine::NodeKind::group:
        return node.name.empty() ? "group" : "group " + node.name;
    default: {
        const auto b = node.contentBounds();
        std::ostringstream out;
        out << "shape " << std::lround(b.xMax - b.xMin) << "x" << std::lround(b.yMax - b.yMin);
        if (!node.name.empty()) {
            out << " " << node.name;
        }
        return out.str();
    }
    }
}

// The front-most object that a touch at `p` would reach first, the way the stage finds it.
const engine::Node* firstTaker(const engine::Node& node, engine::Point p) {
    // `p` is in the coordinates of the node's parent and is converted once per level on the way
    // down. A removed, hidden or fully transparent node ends the search for its whole subtree, as
    // does a point outside its mask.
    if (node.removed() || !node.isVisible || node.alpha <= 0) {
        return nullptr;
    }
    const engine::Point local = node.parentToLocal(p);
    if (node.mask && (std::abs(local.x - node.mask->x) > node.mask->width / 2 ||
                      std::abs(local.y - node.mask->y) > node.mask->height / 2)) {
        return nullptr;
    }
    if (node.kind() == engine::NodeKind::group) {
        const auto& children = static_cast<const engine::Group&>(node).children();
        // The last child lies in front, so the search runs backwards, and a group's own handler is
        // tried only after its children.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (const engine::Node* found = firstTaker(**it, local)) {
                return found;
            }
        }
    }
    const engine::Bounds b = node.localBounds();
    return node.onTouch && !b.empty() && b.contains(local) ? &node : nullptr;
}

} // namespace

std::string touchTakerAt(Driver& driver, engine::Point p) {
    const engine::Node* taker = firstTaker(*driver.stage().root(), p);
    if (!taker) {
        return "nothing";
    }
    std::string out = describe(*taker);
    for (const engine::Node* n = taker->parent(); n && n->parent(); n = n->parent()) {
        if (n == &driver.stage().overlay()) {
            return out + " on the overlay";
        }
        if (n == &driver.stage().alertLayer()) {
            return out + " on the alert layer";
        }
    }
    return out;
}

// An empty result means home was reached; otherwise the text tells what was tried and where it
// stuck. Each step looks at the screen afresh and deals with one thing, in this order: an alert, a
// running screen change, the level's goals, a confirmation, the menu label, and failing these the
// back key. Waiting out a screen change uses up a step too.
std::optional<std::string> leadHome(Driver& driver, int maxSteps) {
    quenbrill::Shell& shell = driver.shell();
    // The labels come from the game's own lookup because texts() and press() work on the words
    // shown, not on these keys.
    const std::string menu = shell.textoMulti("Menú");
    const std::string accept = shell.textoMulti("Aceptar");
    const std::string confirm = shell.textoMulti("ConfirmaIrAMenu");
    std::string trail;
    auto did = [&](const std::string& what) {
        if (!trail.empty()) {
            trail += ", ";
        }
        trail += what;
    };
    for (int step = 0; step < maxSteps; ++step) {
        if (atHome(driver)) {
            return std::nullopt;
        }
        if (driver.stage().alertShowing()) {
            driver.back();
            did("back (alert)");
        } else if (driver.stage().scenes.inTransition()) {
            driver.wait(400);
            did("wait");
            continue;
        } else {
            const auto texts = driver.texts();
            auto shown = [&](const std::string& t) {
                return std::find(texts.begin(), texts.end(), t) != texts.end();
            };
            quenbrill::Modulo* m = driver.modulo();
            const bool goals = m && m->estado == quenbrill::EstadoBatalla::presentacion &&
                               driver.stage().scenes.currentName().rfind("nivel", 0) == 0;
            if (goals) {
                // The level's goals hold the battle until they are touched, and a battle is
                // left only through its pause menu.
                const auto& screen = driver.stage().screen();
                driver.tap(screen.centerX(), screen.centerY());
                did("touch the goals");
            } else if (shown(confirm) && driver.press(accept)) {
                // The question is tested before the menu label, so with both on show it gets its
                // answer instead of another press of the menu. A refused press makes the condition
                // false and lets the next branch try.
                did("press " + accept);
            } else if (shown(menu) && driver.press(menu)) {
                did("press " + menu);
            } else {
                driver.back();
                did("back");
            }
        }
        // Long enough for a screen change or a panel's zoom to end, and for a results panel to
        // finish counting.
        driver.wait(900);
    }
    // The loop tests for home only at the start of a step, so an arrival by the last step is
    // noticed here.
    if (atHome(driver)) {
        return std::nullopt;
    }
    const auto& screen = driver.stage().screen();
    return "could not get home in " + std::to_string(maxSteps) + " steps (" + trail +
           "); stuck at " + whereAbouts(driver) + "; a touch in the middle goes to " +
           touchTakerAt(driver, {screen.centerX(), screen.centerY()});
}

// A file that is absent, cannot be opened, is not valid JSON or holds no object at the top gives
// an empty entry, which loadedDifferently() passes over.
SavedFiles readSaved(const fs::path& documents) {
    auto read = [&](const char* name) -> std::optional<Json> {
        std::ifstream in(documents / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            Json j = Json::parse(text.str());
            if (j.is_object()) {
                return j;
            }
        } catch (const std::exception&) {
        }
        return std::nullopt;
    };
    std::error_code ec;
    auto regular = [&](const char* name) {
        // symlink_status() does not follow links, so a link or a folder counts as no file. The
        // test precedes the opening, which could block on a named pipe.
        return fs::is_regular_file(fs::symlink_status(documents / name, ec));
    };
    SavedFiles files;
    if (regular("global.json")) {
        files.progress = read("global.json");
    }
    if (regular("cmglobal.json")) {
        files.balance = read("cmglobal.json");
    }
    if (regular("preferencias.json")) {
        files.preferences = read("preferencias.json");
    }
    return files;
}

namespace {

// Collects the differences between a file's values and a game's, one "name: file x, game y" each.
class Comparison {
public:
    template <typename T> void same(const std::string& name, const Json* file, const T& game) {
        if (!file) {
            differences_.push_back(name + ": missing from the file");
            return;
        }
        // Both sides are compared as JSON: numbers by value, so 3 equals 3.0, while true does not
        // equal 1, nor does a quoted number equal the number.
        Json held = game;
        if (*file != held) {
            differences_.push_back(name + ": file " + file->dump() + ", game " + held.dump());
        }
    }
    std::optional<std::string> result() const {
        if (differences_.empty()) {
            return std::nullopt;
        }
        std::string out;
        for (std::size_t i = 0; i < differences_.size() && i < 6; ++i) {
            out += (i ? "; " : "") + differences_[i];
        }
        if (differences_.size() > 6) {
            out += "; and " + std::to_string(differences_.size() - 6) + " more";
        }
        return out;
    }

private:
    std::vector<std::string> differences_;
};

// These lookups answer null for a wrong type, a missing key or an index past the end, and the
// pointer forms accept null, so they can be chained without tests between them; same() reports the
// null as missing. The results point into the caller's JSON, which must outlive them.
const Json* at(const Json& j, const std::string& key) {
    if (!j.is_object()) {
        return nullptr;
    }
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

const Json* at(const Json* j, const std::string& key) {
    return j ? at(*j, key) : nullptr;
}

const Json* item(const Json* j, std::size_t i) {
    return j && j->is_array() && i < j->size() ? &(*j)[i] : nullptr;
}

} // namespace

// Only files that could be read are compared, and an empty result means no difference. The loops
// over defences, skills and worlds follow the game's own maps, so an entry that only the file
// holds is not looked at.
std::optional<std::string> loadedDifferently(const SavedFiles& files, Driver& driver) {
    quenbrill::Shell& shell = driver.shell();
    Comparison c;
    if (files.balance) {
        c.same("balance", at(*files.balance, "valor"), shell.celulasMadre.valor);
    }
    if (files.preferences) {
        const auto& p = shell.preferencias;
        c.same("musica", at(*files.preferences, "musica"), p.musica);
        c.same("fx", at(*files.preferences, "fx"), p.fx);
        c.same("idioma", at(*files.preferences, "idioma"), p.idioma);
    }
    if (files.progress) {
        const Json& f = *files.progress;
        const quenbrill::Global& g = shell.global;
        c.same("mundo", at(f, "mundo"), g.mundo);
        c.same("estrellas", at(f, "estrellas"), g.estrellas);
        c.same("publicidad", at(f, "publicidad"), g.publicidad);
        c.same("vioTutorial", at(f, "vioTutorial"), g.vioTutorial);
        c.same("nuevaHabilidad", at(f, "nuevaHabilidad"), g.nuevaHabilidad);
        c.same("hastaQueDefensaDesbloqueado", at(f, "hastaQueDefensaDesbloqueado"),
               g.hastaQueDefensaDesbloqueado);
        c.same("hastaQueDefensaDisponible", at(f, "hastaQueDefensaDisponible"),
               g.hastaQueDefensaDisponible);
        c.same("hastaQueHabilidadDesbloqueada", at(f, "hastaQueHabilidadDesbloqueada"),
               g.hastaQueHabilidadDesbloqueada);
        c.same("hastaQueHabilidadDisponible", at(f, "hastaQueHabilidadDisponible"),
               g.hastaQueHabilidadDisponible);
        for (const auto& [kind, record] : g.datosDefensas) {
            c.same(kind, at(at(at(f, "datosDefensas"), kind), "nivel"), record.nivel);
        }
        for (int n = 1; n <= 10; ++n) {
            // The game counts these from 1 and the file's array from 0, so habilidad(10) is held
            // against item 9.
            c.same("habilidades[" + std::to_string(n) + "]",
                   item(at(f, "habilidades"), static_cast<std::size_t>(n - 1)),
                   std::string(quenbrill::nombreHabilidad(g.habilidad(n))));
        }
        for (const auto& [skill, record] : g.datosHabilidades) {
            if (skill == quenbrill::Habilidad::ninguna) {
                continue;
            }
            const std::string name(quenbrill::nombreHabilidad(skill));
            c.same(name, at(at(at(f, "datosHabilidades"), name), "nivel"), record.nivel);
        }
        const Json* misc = at(f, "datosMisc");
        c.same("nivelIncremento", at(misc, "nivelIncremento"), g.datosMisc.nivelIncremento);
        c.same("nivelMax", at(misc, "nivelMax"), g.datosMisc.nivelMax);
        c.same("nivelVida", at(misc, "nivelVida"), g.datosMisc.nivelVida);
        for (const auto& [key, world] : g.datosNiveles) {
            const Json* w = at(at(f, "datosNiveles"), key);
            c.same(key + ".hastaQueNivelPasado", at(w, "hastaQueNivelPasado"),
                   world.hastaQueNivelPasado);
            c.same(key + ".totalEstrellas", at(w, "totalEstrellas"), world.totalEstrellas);
            const Json* passed = at(w, "hastaQueNivelPasado");
            const long long upTo =
                passed && passed->is_number_integer() ? passed->get<long long>() : 0;
            for (std::size_t i = 0; i < world.niveles.size(); ++i) {
                const auto& level = world.niveles[i];
                const Json* l = item(at(w, "niveles"), i);
                const std::string name = key + "-" + std::to_string(i + 1);
                c.same(name + ".desbloqueado", at(l, "desbloqueado"), level.desbloqueado);
                // Loading marks passed every level up to the world's highest passed one.
                const Json* was = at(l, "yaLoPaso");
                // With upTo at 3, levels 1 to 3 (i from 0 to 2) are expected to be passed even
                // where the file says false; from level 4 on the file's own value stands. A
                // missing field stays null and is reported either way.
                Json aligned = was && static_cast<long long>(i) < upTo ? Json(true) : Json();
                c.same(name + ".yaLoPaso", aligned.is_null() ? was : &aligned, level.yaLoPaso);
                c.same(name + ".estrellas", at(l, "estrellas"), level.estrellas);
            }
        }
    }
    return c.result();
}

namespace {

engine::Bounds intersect(engine::Bounds a, const engine::Bounds& b) {
    a.xMin = std::max(a.xMin, b.xMin);
    a.yMin = std::max(a.yMin, b.yMin);
    a.xMax = std::min(a.xMax, b.xMax);
    a.yMax = std::min(a.yMax, b.yMax);
    return a;
}

} // namespace

std::vector<TouchTarget> touchTargets(Driver& driver) {
    const auto& screen = driver.stage().screen();
    std::vector<TouchTarget> out;
    // The area is the part of the screen still open to the node. It is passed by value, so a mask
    // narrows it for that node and its subtree but not for siblings. Parents enter the list before
    // their children, and nothing is dropped for lying under something else.
    std::function<void(engine::Node&, engine::Bounds)> walk = [&](engine::Node& node,
                                                                  engine::Bounds area) {
        if (node.removed() || !node.isVisible || node.alpha <= 0) {
            return;
        }
        if (node.mask) {
            const auto& m = *node.mask;
            engine::Point a = node.localToContent({m.x - m.width / 2, m.y - m.height / 2});
            engine::Point b = node.localToContent({m.x + m.width / 2, m.y + m.height / 2});
            area = intersect(area, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y)});
            if (area.empty()) {
                return;
            }
        }
        if (node.onTouch || node.onTap) {
            engine::Bounds b = intersect(node.contentBounds(), area);
            if (!b.empty()) {
                out.push_back({&node, b});
            }
        }
        if (node.kind() == engine::NodeKind::group) {
            for (const auto& child : static_cast<engine::Group&>(node).children()) {
                walk(*child, area);
            }
        }
    };
    walk(*driver.stage().root(), {screen.left(), screen.top(), screen.right(), screen.bottom()});
    return out;
}

// Progress somewhere along the campaign, with upgrades and a balance to spend.
bool enrichProgress(quenbrill::Shell& shell, Chance& chance) {
    // What a seed produces depends on the number and order of the draws, so one added or moved
    // here changes the values after it. The star draws are made only for passed levels.
    quenbrill::Global& g = shell.global;
    const auto& fixed = shell.estatico;
    const int passed = static_cast<int>(chance.between(1, 30));
    g.estrellas = 0;
    for (int w = 1; w <= 3; ++w) {
        // The braces make a two-character key such as "M1"; in parentheses the same arguments
        // would mean a count and a character.
        auto& world = g.datosNiveles.at(std::string{'M', static_cast<char>('0' + w)});
        // With 14 levels passed, the three worlds get 10, 4 and 0.
        const int here = std::clamp(passed - 10 * (w - 1), 0, 10);
        world.hastaQueNivelPasado = here;
        world.totalEstrellas = 0;
        for (int l = 1; l <= 10; ++l) {
            auto& level = world.nivel(l);
            level.yaLoPaso = l <= here;
            // The level after the last passed one is open too, provided the earlier worlds are
            // complete: 14 passed opens levels 1 to 5 of the second world and none of the third,
            // while exactly 10 opens just the second world's first.
            level.desbloqueado = l <= here + 1 && (w == 1 || passed >= 10 * (w - 1));
            level.estrellas = {false, level.yaLoPaso && chance.odds(0.7),
                               level.yaLoPaso && chance.odds(0.6)};
            // Passing counts as one and entries 1 and 2 as one each, so a level gives at most 3;
            // entry 0 stays false and is not counted.
            world.totalEstrellas += level.yaLoPaso + level.estrellas[1] + level.estrellas[2];
        }
        g.estrellas += world.totalEstrellas;
    }
    g.mundo = static_cast<int>(chance.between(1, 3));
    // The available number is drawn first because it is the upper limit of the unlocked one. The
    // skills below keep the same order.
    g.hastaQueDefensaDisponible = static_cast<int>(chance.between(1, 10));
    g.hastaQueDefensaDesbloqueado =
        static_cast<int>(chance.between(1, g.hastaQueDefensaDisponible));
    g.hastaQueHabilidadDisponible = static_cast<int>(chance.between(0, 10));
    g.hastaQueHabilidadDesbloqueada =
        static_cast<int>(chance.between(0, g.hastaQueHabilidadDisponible));
    for (auto& [kind, record] : g.datosDefensas) {
        auto it = fixed.datosDefensas.find(kind);
        const int top = it == fixed.datosDefensas.end() ? 1 : it->second.nivelMaximo;
        record.nivel = static_cast<int>(chance.between(1, top));
    }
    for (auto& [skill, record] : g.datosHabilidades) {
        record.nivel = static_cast<int>(chance.between(1, 10));
    }
    g.datosMisc.nivelVida = static_cast<int>(chance.between(1, fixed.datosMisc.nivelVidaMaximo));
    g.datosMisc.nivelIncremento =
        static_cast<int>(chance.between(1, fixed.datosMisc.nivelIncrementoMaximo));
    g.datosMisc.nivelMax = static_cast<int>(chance.between(1, fixed.datosMisc.nivelMaxMaximo));
    g.vioTutorial = chance.odds(0.8);
    g.primeraVez = chance.odds(0.2);
    g.publicidad = chance.odds(0.5);
    shell.celulasMadre.valor = chance.between(0, 3'000'000);
    shell.preferencias.idioma = chance.odds(0.3) ? "es" : "en";
    shell.preferencias.musica = chance.odds(0.5);
    shell.preferencias.fx = chance.odds(0.5);
    shell.guardarPreferencias();
    // The result speaks for progress and balance only, and the balance is not written if saving
    // the progress failed.
    return shell.guardarGlobal() && shell.guardarCMGlobal();
}

std::string latestFailure(Driver& driver) {
    // The search runs from the newest event backwards; an empty text means that no error was
    // logged apart from those passed over.
    const auto& events = driver.shell().analitica.eventos();
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        // The game also logs the saves it could not write; those are handled.
        std::string text = it->value("texto", "");
        if (it->value("evento", "") == "Error" && text.rfind("could not write", 0) != 0) {
            return text;
        }
    }
    return {};
}

} // namespace playtest
