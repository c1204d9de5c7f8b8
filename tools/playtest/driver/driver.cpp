/*
 * Runs the game on a headless platform and drives it by text commands. run() reads one line,
 * carries the command out inside guard(), and answers with the whole state of the game, plus the
 * reason when the command was refused. The stage moves on only through frame(), which the waits,
 * touches and battle commands call, so nothing happens between commands. Some commands act as a
 * player would, by touch and key; others reach straight into the shell or the battle. Those that
 * need a battle ask inBattle() first, since modulo() can be null.
 */
#include "driver/driver.h"

#include "battle/bases.h"
#include "battle/modulo.h"
#include "battle/tablas.h"
#include "battle/unidad.h"
#include "shell/shell.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace playtest {

namespace {

constexpr std::size_t lanes = 4;

bool within(const engine::Bounds& b, engine::Point p) {
    return b.contains(p);
}

// A number to a tenth, written without a fraction when it is whole (500, not 500.0).
Json tenth(double v) {
    // 12.34 gives 12.3, and 499.96 rounds to 500 and is written whole. The bound of 1e15 keeps the
    // cast within long long; larger or infinite values stay floating point.
    double r = std::round(v * 10) / 10;
    if (r == std::floor(r) && std::abs(r) < 1e15) {
        return Json(static_cast<long long>(r));
    }
    return Json(r);
}

// "3", "D3" or "V3" as a number, the letter being `prefix`; nothing for anything else.
std::optional<int> codeOf(const std::string& text, char prefix) {
    std::string digits = text;
    // 'a' - 'A' is the step from a capital to its small letter, so "d3" reads like "D3". One
    // letter at most is dropped: "DD3" leaves "D3", which fails the digit test.
    if (!digits.empty() && (digits[0] == prefix || digits[0] == prefix + ('a' - 'A'))) {
        digits.erase(0, 1);
    }
    // Six digits at most always fit an int, so std::stoi cannot throw. A sign is not a digit, so
    // the result is never negative.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

// Whether a text holds a letter of either language (any byte beyond ASCII counts as one).
bool hasLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // isalpha is undefined for a negative char, hence the cast before the test.
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 || std::isalpha(b);
    });
}

template <typename T> bool parse(std::istringstream& in, T& value) {
    in >> value;
    // Tests fail() and not the end of the stream, because a value that ends the line is read
    // correctly and still reaches the end.
    return !in.fail();
}

} // namespace

// Starts from the whole screen and narrows it by each mask from the node itself up to the root, so
// nested clips all take effect. The result is in content units, like contentBounds().
engine::Bounds visibleArea(const engine::Node& node, const engine::ScreenMetrics& screen) {
    engine::Bounds area{screen.left(), screen.top(), screen.right(), screen.bottom()};
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (!n->mask) {
            continue;
        }
        const auto& m = *n->mask;
        // A mask is given by its middle in its node's own coordinates: x 0 with width 100 runs
        // from -50 to 50. The two corners can swap places once converted, for instance under a
        // negative scale, so the lines below sort them with min and max.
        engine::Point a = n->localToContent({m.x - m.width / 2, m.y - m.height / 2});
        engine::Point b = n->localToContent({m.x + m.width / 2, m.y + m.height / 2});
        area.xMin = std::max(area.xMin, std::min(a.x, b.x));
        area.yMin = std::max(area.yMin, std::min(a.y, b.y));
        area.xMax = std::min(area.xMax, std::max(a.x, b.x));
        area.yMax = std::min(area.yMax, std::max(a.y, b.y));
    }
    return area;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and 10 to
// 20 give false.
bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// Hiding a group leaves its children's own fields untouched, so the whole chain up to the root has
// to be checked.
bool onShow(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (n->removed() || !n->isVisible || n->alpha <= 0) {
            return false;
        }
    }
    return true;
}

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
    platform::HeadlessOptions h;
    h.width = options_.width;
    h.height = options_.height;
    h.assets = options_.assets;
    h.data = options_.data;
    h.language = options_.language;
    h.seed = options_.seed;
    // The platform comes first because the game is built on its stage. Both get the same seed. The
    // constructor ends with one frame, so callers never meet a stage that has not run.
    headless_ = std::make_unique<platform::Headless>(h);
    quenbrill::OpcionesJuego o;
    o.compi = options_.compi;
    o.carpetaAssets = options_.assets.string();
    o.semilla = options_.seed;
    juego_ = std::make_unique<quenbrill::Juego>(headless_->stage(), o);
    frame();
}

Driver::~Driver() {
    // The game was given the platform's stage, so it has to go while that stage still exists.
    juego_.reset();
    headless_.reset();
}

quenbrill::Shell& Driver::shell() {
    return juego_->shell();
}
quenbrill::Modulo* Driver::modulo() {
    return juego_->modulo();
}

void Driver::frame() {
    ++frames_;
    stage().frame(ms());
}

void Driver::stall(double ms) {
    // The lost time is added in one piece and followed by a single frame, where wait() would run
    // many. A negative value counts as 0, so `late_` never shrinks.
    late_ += std::max(0.0, ms);
    frame();
}

void Driver::wait(double ms) {
    // Rounds up to whole frames. Division can turn an exact 3 into slightly more than 3, and
    // taking off 1e-9 stops that from costing a fourth frame. Even a wait of 0 runs one frame.
    auto n = std::max<long long>(1, static_cast<long long>(std::ceil(ms / msPerFrame - 1e-9)));
    for (long long i = 0; i < n; ++i) {
        frame();
    }
}

bool Driver::waitUntil(const std::function<bool()>& done, double limitMs) {
    const double end = ms() + limitMs;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // that comes true on the last frame still counts as met.
    while (!done()) {
        if (ms() >= end) {
            return false;
        }
        frame();
    }
    return true;
}

void Driver::down(float x, float y) {
    stage().touch(engine::TouchPhase::began, x, y);
    frame();
}

void Driver::move(float x, float y) {
    stage().touch(engine::TouchPhase::moved, x, y);
    frame();
}

void Driver::up(float x, float y) {
    stage().touch(engine::TouchPhase::ended, x, y);
    frame();
}

// Takes two frames, one after the touch begins and one after it ends, so code that times itself by
// frames must allow for both.
void Driver::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

// Returns the front-most node that `accept` takes. A group is offered only after all its children
// have been refused, so a child wins over its group when both would match. Hidden branches are
// skipped whole, and a refusal just lets the search go on.
engine::Node* Driver::find(const std::function<bool(const engine::Node&)>& accept) {
    // Front to back: the last child is drawn last, so it is looked at first.
    std::function<engine::Node*(engine::Node&)> walk = [&](engine::Node& node) -> engine::Node* {
        if (node.removed() || !node.isVisible || node.alpha <= 0) {
            return nullptr;
        }
        if (node.kind() == engine::NodeKind::group) {
            const auto& children = static_cast<engine::Group&>(node).children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                if (engine::Node* found = walk(**it)) {
                    return found;
                }
            }
        }
        return accept(node) ? &node : nullptr;
    };
    return walk(*stage().root());
}

// The node found only supplies a point: the tap goes to the middle of its box as an ordinary
// touch, and the stage decides what receives it. `what` can be a text's exact words, a picture's
// file or sheet, or a node's label.
Outcome Driver::press(const std::string& what) {
    const auto& screen = stage().screen();
    // Serves only to choose the message when nothing is found: a match that lies out of view is
    // reported differently from no match at all.
    bool hidden = false;
    engine::Node* node = find([&](const engine::Node& n) {
        bool named = false;
        if (n.kind() == engine::NodeKind::text) {
            named = static_cast<const engine::Text&>(n).text() == what;
        } else if (n.kind() == engine::NodeKind::image) {
            const auto& image = static_cast<const engine::Image&>(n);
            named =
                image.path == what || n.name == what || (image.sheet && image.sheet->path == what);
        } else if (n.kind() == engine::NodeKind::sprite) {
            const auto& sprite = static_cast<const engine::Sprite&>(n);
            named = n.name == what || (sprite.sheet && sprite.sheet->path == what);
        } else {
            named = !n.name.empty() && n.name == what;
        }
        if (!named) {
            return false;
        }
        engine::Bounds b = n.contentBounds();
        engine::Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        // The tap will land on the middle, so the middle itself must be in view; a node that
        // merely shows an edge is passed over.
        if (!within(visibleArea(n, screen), centre)) {
            hidden = true; // scrolled away or clipped: look for another one in front
            return false;
        }
        return true;
    });
    if (!node) {
        return Outcome::refuse(hidden ? "'" + what + "' is not within the screen"
                                      : "nothing called '" + what + "' is on show");
    }
    engine::Bounds b = node->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return Outcome::ok();
}

void Driver::back() {
    stage().key(engine::Key::back, engine::KeyPhase::down);
    frame();
    stage().key(engine::Key::back, engine::KeyPhase::up);
    frame();
}

void Driver::suspend() {
    stage().system(engine::SystemEvent::suspend);
    frame();
    stage().system(engine::SystemEvent::resume);
    frame();
}

Outcome Driver::shot(const std::filesystem::path& file,
                     const std::optional<platform::Headless::Crop>& crop) {
    // Pictures that serve both languages are taken without their words; numbers stay.
    std::vector<engine::Node*> hidden;
    if (hideWords_) {
        std::vector<engine::Node*> stack{stage().root().get()};
        while (!stack.empty()) {
            engine::Node* n = stack.back();
            stack.pop_back();
            // Only texts that are visible now are switched off and remembered, so the loop that
            // restores them cannot reveal one that the game had hidden. "20% (100)" holds no
            // letter and stays; "40 units" goes as a whole, number included.
            if (n->kind() == engine::NodeKind::text && n->isVisible &&
                hasLetters(static_cast<const engine::Text&>(*n).text())) {
                n->isVisible = false;
                hidden.push_back(n);
            } else if (n->kind() == engine::NodeKind::group) {
                for (const auto& child : static_cast<engine::Group*>(n)->children()) {
                    stack.push_back(child.get());
                }
            }
        }
    }
    const bool written = headless_->screenshot(file, crop);
    // The texts come back before the result is looked at, so a failed write leaves them showing
    // too.
    for (engine::Node* n : hidden) {
        n->isVisible = true;
    }
    if (!written) {
        return Outcome::refuse("cannot write " + file.string());
    }
    return Outcome::ok();
}

Outcome Driver::open(const std::string& scene) {
    if (!stage().scenes.exists(scene)) {
        return Outcome::refuse("there is no scene '" + scene + "'");
    }
    shell().cambiarEscena(scene);
    frame();
    // The right name is not enough: the transition must be over as well before the caller may act
    // on the scene. The limit runs on the driver's own clock, ms().
    bool shown = waitUntil(
        [&] { return stage().scenes.currentName() == scene && !stage().scenes.inTransition(); },
        5000);
    if (!shown) {
        return Outcome::refuse("'" + scene + "' did not show within 5 s");
    }
    return Outcome::ok();
}

Outcome Driver::set(const std::string& field, long long value) {
    quenbrill::Shell& s = shell();
    // The balance is kept apart from the progress fields and has its own save, so it is handled
    // before the table.
    if (field == "celulasMadre") {
        s.celulasMadre.valor = value;
        return s.guardarCMGlobal() ? Outcome::ok() : Outcome::refuse("the balance was not saved");
    }
    quenbrill::Global& g = s.global;
    // The fields differ in type, so the value is cast to whatever type the target has. For a flag
    // any value but 0 means true.
    auto number = [value](auto& target) {
        target = static_cast<std::remove_reference_t<decltype(target)>>(value);
    };
    auto flag = [value](bool& target) { target = value != 0; };
    // Built anew at each call, because the functions refer to this call's locals and must not
    // outlive it. An unknown field is refused before anything is changed or saved.
    const std::map<std::string, std::function<void()>> fields = {
        {"nivel", [&] { number(g.nivel); }},
        {"mundo", [&] { number(g.mundo); }},
        {"appAbierta", [&] { number(g.appAbierta); }},
        {"estrellas", [&] { number(g.estrellas); }},
        {"hastaQueDefensaDesbloqueado", [&] { number(g.hastaQueDefensaDesbloqueado); }},
        {"hastaQueDefensaDisponible", [&] { number(g.hastaQueDefensaDisponible); }},
        {"hastaQueHabilidadDesbloqueada", [&] { number(g.hastaQueHabilidadDesbloqueada); }},
        {"hastaQueHabilidadDisponible", [&] { number(g.hastaQueHabilidadDisponible); }},
        {"primeraVez", [&] { flag(g.primeraVez); }},
        {"vioTutorial", [&] { flag(g.vioTutorial); }},
        {"publicidad", [&] { flag(g.publicidad); }},
        {"nuevaHabilidad", [&] { flag(g.nuevaHabilidad); }},
    };
    auto it = fields.find(field);
    if (it == fields.end()) {
        return Outcome::refuse("'" + field + "' is not a number of the progress");
    }
    it->second();
    return s.guardarGlobal() ? Outcome::ok() : Outcome::refuse("the progress was not saved");
}

Outcome Driver::saveBoth(long long value) {
    quenbrill::Shell& s = shell();
    s.celulasMadre.valor = value;
    // Both values come from one number, so a reader can tell whether a saved pair belongs
    // together. From 0 up, the remainder stays within 0 to 90: 100 saves a balance of 100 with 9
    // stars.
    s.global.estrellas = static_cast<int>(value % 91);
    return s.guardarProgresoYBalance() ? Outcome::ok()
                                       : Outcome::refuse("the progress and balance were not saved");
}

Outcome Driver::spawn(int lane, const std::string& code) {
    if (!inBattle()) {
        return Outcome::refuse("no battle is on");
    }
    if (lane < 1 || lane > static_cast<int>(lanes)) {
        return Outcome::refuse("lanes are 1 to 4");
    }
    quenbrill::Modulo& m = *modulo();
    quenbrill::TipoUnidad* kind = m.tablas().deClase(code);
    // Two ways to name a kind: "V3" or "3" is read as a number, while "VB1" leaves "B1", which is
    // no number, and is found by its class name instead.
    std::optional<int> number = codeOf(code, 'V');
    int virusCode = 0;
    if (number && m.tablas().virusDeCodigo(*number)) {
        virusCode = *number;
    } else if (kind) {
        // The battle wants a code, but a class name leads only to the kind, so the known codes are
        // tried until one gives that same kind. If none does, `virusCode` stays 0 and the command
        // is refused.
        for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 101, 1001, 2001, 3001}) {
            if (m.tablas().virusDeCodigo(c) == kind) {
                virusCode = c;
            }
        }
    }
    if (virusCode == 0) {
        return Outcome::refuse("no virus kind '" + code + "'");
    }
    // A kind that the level does not send is loaded for the occasion.
    const int codes[] = {virusCode};
    m.cargaClases(codes);
    if (!m.agregarNuevoVirus(lane, virusCode)) {
        return Outcome::refuse("the battle made no '" + code + "' (its kind is not loaded)");
    }
    frame();
    return Outcome::ok();
}

// Makes the unit directly and does not go through the add button, so neither the button's state
// nor the DNA at hand is asked about here.
Outcome Driver::place(int lane, const std::string& kind) {
    if (!inBattle()) {
        return Outcome::refuse("no battle is on");
    }
    if (lane < 1 || lane > static_cast<int>(lanes)) {
        return Outcome::refuse("lanes are 1 to 4");
    }
    std::optional<int> n = codeOf(kind, 'D');
    if (!n || *n < 1 || *n > 10) {
        return Outcome::refuse("no defender kind '" + kind + "'");
    }
    quenbrill::Modulo& m = *modulo();
    // A kind the player does not have yet is loaded for the occasion, pictures and all.
    if (quenbrill::TipoUnidad* t = m.tipoDefensa(*n); t && !t->cargado) {
        m.cargarTipoDefensa(*n);
    }
    // Looked up again after loading, so the pointer in use is the one that holds now.
    quenbrill::TipoUnidad* tipo = m.tipoDefensa(*n);
    if (!tipo) {
        return Outcome::refuse("defender kind " + std::to_string(*n) + " is not loaded");
    }
    quenbrill::UnidadPtr unidad = tipo->nuevo(m, lane);
    // Lanes count from 1 but the lists from 0, so lane 1 is `_defensas[0]`. The unit has to enter
    // this list, which state() reads, as well as the lane itself on the next line.
    m._defensas[static_cast<std::size_t>(lane - 1)].push_back(unidad);
    m.insertarInstanciaEnLinea(*unidad, lane);
    frame();
    return Outcome::ok();
}

Outcome Driver::life(const std::string& base, double value) {
    if (!inBattle()) {
        return Outcome::refuse("no battle is on");
    }
    quenbrill::Modulo& m = *modulo();
    std::shared_ptr<quenbrill::Base> target;
    if (base == "baseVirus") {
        target = m.baseVirus;
    } else if (base == "baseDefensa") {
        target = m.baseDefensa;
    } else {
        return Outcome::refuse("the bases are baseVirus and baseDefensa");
    }
    // A battle can be on before its bases exist, so the pointer is tested separately from
    // inBattle().
    if (!target) {
        return Outcome::refuse(base + " is not built yet");
    }
    // The life is set as given, without a hit being dealt; the frame that follows is the first to
    // see it.
    target->vida = value;
    frame();
    return Outcome::ok();
}

// Needs a battle object, a state other than `ninguno` and a scene whose name begins with "nivel";
// rfind from position 0 tests just the beginning. A true result also means that modulo() is not
// null, which the callers rely on when they dereference it.
bool Driver::inBattle() {
    quenbrill::Modulo* m = modulo();
    return m && m->estado != quenbrill::EstadoBatalla::ninguno &&
           stage().scenes.currentName().rfind("nivel", 0) == 0;
}

// Failures that the stage counted plus exceptions that guard() caught. A plain refusal, such as a
// wrong lane, adds nothing.
int Driver::errors() const {
    return headless_->stage().failures() + thrown_;
}

// Lists the words in drawing order, back to front, and keeps repeats. Texts clipped away entirely
// or scrolled off the screen are left out.
std::vector<std::string> Driver::texts() {
    std::vector<std::string> out;
    const auto& screen = stage().screen();
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (node.removed() || !node.isVisible || node.alpha <= 0) {
            return;
        }
        if (node.kind() == engine::NodeKind::group) {
            for (const auto& child : static_cast<engine::Group&>(node).children()) {
                walk(*child);
            }
            return;
        }
        if (node.kind() != engine::NodeKind::text) {
            return;
        }
        const auto& text = static_cast<const engine::Text&>(node);
        if (!text.text().empty() && overlaps(text.contentBounds(), visibleArea(node, screen))) {
            out.push_back(text.text());
        }
    };
    walk(*stage().root());
    return out;
}

// The same top-level keys are written in and out of battle, with null where there is no value, so
// a reader can look one up without testing the scene first. Nothing here runs a frame.
Json Driver::state() {
    Json j;
    j["ms"] = std::llround(ms());
    j["scene"] = stage().scenes.currentName();
    bool battle = inBattle();
    // May be null; the uses below all stand behind `battle`, which is false in that case.
    quenbrill::Modulo* m = modulo();
    j["estado"] = battle ? Json(std::string(quenbrill::nombreEstado(m->estado))) : Json(nullptr);
    j["adn"] = battle ? Json(m->adn) : Json(nullptr);
    j["celulasMadre"] = shell().celulasMadre.valor;
    auto baseLife = [&](const std::shared_ptr<quenbrill::Base>& b) {
        return battle && b ? tenth(b->vida) : Json(nullptr);
    };
    j["baseDefensa"] = battle ? baseLife(m->baseDefensa) : Json(nullptr);
    j["baseVirus"] = battle ? baseLife(m->baseVirus) : Json(nullptr);
    j["errors"] = errors();
    j["texts"] = texts();
    Json units = Json::array();
    if (battle) {
        std::vector<quenbrill::Unidad*> all;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            for (const auto* side : {&m->_defensas[lane], &m->_virus[lane]}) {
                for (const auto& u : *side) {
                    if (u) {
                        all.push_back(u.get());
                    }
                }
            }
        }
        // Units were gathered lane by lane; sorting by id gives an order that does not depend on
        // the lane they stand in.
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->id < b->id; });
        for (quenbrill::Unidad* u : all) {
            Json unit;
            unit["id"] = u->id;
            unit["clase"] = std::string(u->clase());
            unit["linea"] = u->linea;
            // A unit without a sprite has no place on the screen, so its x is null and readers
            // must check for that, as the battle player does before using it.
            unit["x"] = u->sprite ? tenth(u->sprite->x) : Json(nullptr);
            unit["vida"] = tenth(u->vida.get());
            unit["estado"] = std::string(quenbrill::nombreEstado(u->estado));
            unit["estadoAlterado"] =
                std::string(quenbrill::nombreEstadoAlterado(u->estadoAlterado));
            units.push_back(std::move(unit));
        }
    }
    j["units"] = std::move(units);
    return j;
}

// An exception becomes a refusal and is counted, so one failing command shows in the state's
// `errors` and does not end the session.
Outcome Driver::guard(const std::function<Outcome()>& command) {
    try {
        return command();
    } catch (const std::exception& e) {
        ++thrown_;
        return Outcome::refuse(std::string("failed: ") + e.what());
    }
}

// Gives nothing for a blank line or one that starts with '#'. Any other line gets a state, even
// when the command is unknown or refused.
std::optional<Json> Driver::run(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command) || command[0] == '#') {
        return std::nullopt;
    }
    auto usage = [&](const char* form) {
        return Outcome::refuse(std::string("usage: ") + command + " " + form);
    };
    // Commands with an outcome of their own return it from their branch; the rest fall through to
    // the ok at the end.
    Outcome outcome = guard([&]() -> Outcome {
        float x = 0, y = 0;
        if (command == "wait") {
            double ms = 0;
            if (!parse(in, ms) || ms < 0) {
                return usage("MS");
            }
            wait(ms);
        } else if (command == "down" || command == "move" || command == "up" || command == "tap") {
            if (!parse(in, x) || !parse(in, y)) {
                return usage("X Y");
            }
            if (command == "down") {
                down(x, y);
            } else if (command == "move") {
                move(x, y);
            } else if (command == "up") {
                up(x, y);
            } else {
                tap(x, y);
            }
        } else if (command == "press") {
            std::string what;
            // Takes the rest of the line, since words on the screen can hold spaces. Leading
            // spaces are dropped.
            std::getline(in >> std::ws, what);
            if (what.empty()) {
                return usage("WHAT");
            }
            return press(what);
        } else if (command == "back") {
            back();
        } else if (command == "suspend") {
            suspend();
        } else if (command == "shot") {
            // FILE, or FILE X Y W H PW PH: that rectangle of content drawn PW x PH pixels.
            std::string file;
            if (!parse(in, file)) {
                return usage("FILE [X Y W H PW PH]");
            }
            float w = 0, h = 0;
            int pw = 0, ph = 0;
            // With FILE alone the shot is taken without a crop. Once X is given the other five
            // numbers are required, and the sizes must be above 0.
            if (!parse(in, x)) {
                return shot(file);
            }
            if (!parse(in, y) || !parse(in, w) || !parse(in, h) || !parse(in, pw) ||
                !parse(in, ph) || w <= 0 || h <= 0 || pw <= 0 || ph <= 0) {
                return usage("FILE [X Y W H PW PH]");
            }
            // The command gives a corner and a size, while the crop takes two corners: X 10 with W
            // 50 covers 10 to 60.
            return shot(file, platform::Headless::Crop{{x, y, x + w, y + h}, pw, ph});
        } else if (command == "hide" || command == "show") {
            std::string what;
            if (!parse(in, what) || what != "words") {
                return usage("words");
            }
            // Stays in force for all later shots until the opposite command is given.
            hideWords_ = command == "hide";
        } else if (command == "open") {
            std::string scene;
            if (!parse(in, scene)) {
                return usage("SCENE");
            }
            return open(scene);
        } else if (command == "set") {
            std::string field;
            long long value = 0;
            if (!parse(in, field) || !parse(in, value)) {
                return usage("FIELD N");
            }
            return set(field, value);
        } else if (command == "save") {
            long long value = 0;
            if (!parse(in, value)) {
                return usage("N");
            }
            return saveBoth(value);
        } else if (command == "spawn" || command == "place") {
            int lane = 0;
            std::string code;
            if (!parse(in, lane) || !parse(in, code)) {
                return usage(command == "spawn" ? "LANE CODE" : "LANE KIND");
            }
            return command == "spawn" ? spawn(lane, code) : place(lane, code);
        } else if (command == "life") {
            std::string base;
            double value = 0;
            if (!parse(in, base) || !parse(in, value)) {
                return usage("baseVirus|baseDefensa N");
            }
            return life(base, value);
        } else {
            return Outcome::refuse("unknown command '" + command + "'");
        }
        return Outcome::ok();
    });
    // Read after the command has run, so the answer shows its effect.
    Json j = state();
    if (outcome.refused) {
        j["refused"] = *outcome.refused;
    }
    return j;
}

} // namespace playtest
