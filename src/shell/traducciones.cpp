/*
 * Turns entry names, numbers and the loading message into the words shown to the player, in
 * English or Spanish. The worded texts sit in one constant map keyed by entry name; texto looks an
 * entry up and picks the wording, while traducciones lends the whole map out for reading.
 * textoNumero and txtCargando do not touch the map: the first formats a value the same way for
 * both languages, the second chooses between two literals. Nothing here remembers the current
 * language, so the caller passes it with each request and a change of language takes effect at the
 * next call.
 */
#include "shell/traducciones.h"

#include <charconv>
#include <cmath>

namespace quenbrill {

namespace {

// Every text of the game, English then Spanish, grouped by who shows it.
const Traducciones tabla{
    // Menus and panels
    {"Jugar", {"Play", "Jugar"}},
    {"Mejoras", {"Upgrades", "Mejoras"}},
    {"Continuar", {"Resume", "Continuar"}},
    {"Reiniciar", {"Restart", "Reiniciar"}},
    {"Opciones", {"Options", "Opciones"}},
    {"Menú", {"Menu", "Menú"}},
    {"Aceptar", {"Accept", "Aceptar"}},
    {"Cancelar", {"Cancel", "Cancelar"}},
    {"ConfirmaReiniciar",
     {"Are you sure you want to restart this level? All your progress will be lost",
      "¿Estás seguro de querer reiniciar este nivel? Todo tu progreso se perderá"}},
    {"ConfirmaIrAMenu",
     {"Are you sure you want to go to main screen? All your progress will be lost",
      "¿Estás seguro de querer ir al menu principal? Todo tu progreso se perderá"}},
    {"Volumen", {"Volume", "Volumen"}},
    {"txtGanoCelulas", {"Stem cells", "Células madre"}},
    {"txtGanoVida", {"Life", "Vida"}},
    {"txtGanoSoldados", {"Units", "Unidades"}},
    {"Siguiente", {"Next", "Siguiente"}},
    {"Reintentar", {"Retry", "Reintentar"}},
    {"Ataque", {"Attack", "Ataque"}},
    {"Velocidad", {"Speed", "Velocidad"}},
    {"Costo", {"Cost", "Costo"}},
    {"Vida", {"Life", "Vida"}},
    {"Nivel", {"Level", "Nivel"}},
    {"Valor", {"Value", "Valor"}},
    {"Nv.", {"Lv.", "Nv."}},

    // Skills, as the skill list describes them
    {"sacrificio",
     {"When dies, it restores the base's life", "Al morir, recupera la vida de la base"}},
    {"abono",
     {"When dies, it gives back a percentage of its cost to the DNA counter ",
      "Al morir, regresa un porcentaje de su costo al contador de ADN"}},
    {"knockback",
     {"With each hit, it pushes back the enemy (melee only)",
      "Con cada golpe hace retroceder al enemigo (solo cuerpo a cuerpo)"}},
    {"ultimoAtaque",
     {"Before it dies, performs a triple attack", "Antes de morir realiza un triple ataque"}},
    {"vengador",
     {"After it dies, returns for a moment, being invincible",
      "Después de morir, regresa por un momento, siendo invencible"}},
    {"roids", {"Increase health and attack of the unit", "Aumenta vida y ataque de la unidad"}},
    {"envenena",
     {"Its hits may poison the enemy, who then hurts itself each time it attacks",
      "Sus golpes pueden envenenar al enemigo, que se hiere cada vez que ataca"}},
    {"congela",
     {"Its hits may freeze the enemy in place for a moment",
      "Sus golpes pueden congelar al enemigo por un momento"}},
    {"recuperaVida",
     {"With each attack, it heals some of its own life",
      "Con cada ataque, recupera parte de su vida"}},
    {"derretir",
     {"When dies, it melts over its enemy and slows it down",
      "Al morir, se derrite sobre su enemigo y lo frena"}},
    {"ninguna", {"No skill", "Sin habilidad"}},

    // The application: a reset progress and the rate prompt
    {"corrupcion", {"Saved game damaged", "Partida guardada dañada"}},
    {"mensajeCorrupcion",
     {"Your saved progress could not be read and has been reset. Sorry!",
      "Tu progreso guardado no se pudo leer y se ha reiniciado. ¡Lo sentimos!"}},
    {"Evalua", {"Enjoying Quenbrill?", "¿Te gusta Quenbrill?"}},
    {"MensajeRate",
     {"If you like the game, please take a moment to rate it. Thank you!",
      "Si te gusta el juego, tómate un momento para calificarlo. ¡Gracias!"}},
    {"AceptarRate", {"Rate it now", "Calificar"}},
    {"Luego", {"Later", "Más tarde"}},
    {"Nunca", {"No, thanks", "No, gracias"}},
    // A save that could not be written: nothing of it happened
    {"noSeGuardo", {"Progress not saved", "Progreso no guardado"}},
    {"mensajeNoSeGuardo",
     {"Your progress could not be saved on this device. Free some space and try again.",
      "Tu progreso no se pudo guardar en este dispositivo. Libera espacio e inténtalo de nuevo."}},
    // A saved game that is there and could not be read: it is kept, and nothing is saved over it
    {"partidaIlegible", {"Saved game unavailable", "Partida guardada no disponible"}},
    {"mensajePartidaIlegible",
     {"Your saved progress could not be read on this device. It is kept as it was, but nothing "
      "will be saved until you restart the game.",
      "Tu progreso guardado no se pudo leer en este dispositivo. Se conserva tal cual, pero no se "
      "guardará nada hasta que reinicies el juego."}},
    {"mensajeNoSeGuardoIlegible",
     {"Your saved progress could not be read when the game started, so nothing is saved over it "
      "until you restart the game.",
      "Tu progreso guardado no se pudo leer al iniciar el juego, así que no se guardará "
      "nada encima hasta que lo reinicies."}},
    {"noSeBorro", {"Progress not erased", "Progreso no borrado"}},
    {"mensajeNoSeBorro",
     {"Your progress could not be erased on this device, and it stays as it was.",
      "Tu progreso no se pudo borrar en este dispositivo y sigue como estaba."}},

    // The battle
    {"completaEsteNivel", {"Pass the level", "Supera el nivel"}},
    {"unidades", {"units", "unidades"}},
    {"toqueParaContinuar", {"Touch to continue", "Toca para continuar"}},
    {"nuevaUnidad", {"New unit available!", "¡Nueva unidad disponible!"}},
    {"nuevaHabilidad", {"New skill available!", "¡Nueva habilidad disponible!"}},
    {"musica", {"Music", "Música"}},
    {"fx", {"Sound effects", "Efectos de sonido"}},
    {"quieresTutorial", {"Would you like to see how to play?", "¿Quieres ver cómo se juega?"}},
    {"siTutorial", {"Yes, please", "Sí, claro"}},
    {"noTutorial", {"No, thanks", "No, gracias"}},

    // Home
    {"ayuda", {"How to play", "Cómo jugar"}},

    // World choice and level grids
    {"seleccionaMundo", {"Choose a world", "Elige un mundo"}},
    {"piel", {"Skin", "Piel"}},
    {"venas", {"Veins", "Venas"}},
    {"estomago", {"Stomach", "Estómago"}},
    {"paraDesbloquear", {"to unlock", "para desbloquear"}},
    {"masNiveles", {"More levels coming soon!", "¡Pronto habrá más niveles!"}},
    {"nivelesPiel", {"Skin levels", "Niveles de la piel"}},
    {"nivelesVenas", {"Vein levels", "Niveles de las venas"}},
    {"nivelesEstomago", {"Stomach levels", "Niveles del estómago"}},

    // Upgrades screen: the defenders
    {"D1Descripcion",
     {"A young boxer with a red headband. Cheap, quick to send and never backs down.",
      "Un joven boxeador con cinta roja. Barato, rápido de enviar y nunca retrocede."}},
    {"D2Descripcion",
     {"A brawler who flattens viruses with his big mallet.",
      "Un peleador que aplasta virus con su gran mazo."}},
    {"D3Descripcion",
     {"His long whip reaches viruses before they can touch him.",
      "Su largo látigo alcanza a los virus antes de que lo toquen."}},
    {"D4Descripcion",
     {"A fast sprinter with sharp claws, the first to reach the fight.",
      "Una corredora veloz con garras afiladas, la primera en llegar a la pelea."}},
    {"D5Descripcion",
     {"Spits sticky shots from a safe distance.",
      "Escupe disparos pegajosos desde una distancia segura."}},
    {"D6Descripcion",
     {"A swordsman whose downward slash cuts through tough viruses.",
      "Un espadachín cuyo tajo descendente atraviesa a los virus más duros."}},
    {"D7Descripcion",
     {"A ninja who throws spinning antibody stars.",
      "Un ninja que lanza estrellas giratorias de anticuerpos."}},
    {"D8Descripcion",
     {"A heavy knight who charges with his shield and holds the line.",
      "Un caballero pesado que carga con su escudo y aguanta la línea."}},
    {"D9Descripcion",
     {"Carries a mortar and lobs shells far over the front line.",
      "Carga un mortero y lanza proyectiles por encima del frente."}},
    {"D10Descripcion",
     {"A winged sharpshooter who flies over the lane and hits from afar.",
      "Un tirador alado que vuela sobre el carril y acierta desde lejos."}},
    {"tipo", {"Type", "Tipo"}},
    {"cac", {"Melee", "Cuerpo a cuerpo"}},
    {"cac/sr", {"Melee / short range", "Cuerpo a cuerpo / corto alcance"}},
    {"sr", {"Short range", "Corto alcance"}},
    {"mr", {"Medium range", "Medio alcance"}},
    {"sg", {"Artillery", "Artillería"}},
    {"lr", {"Long range", "Largo alcance"}},

    // Upgrades screen: the base and the messages
    {"basedesc", {"More life for your base", "Más vida para tu base"}},
    {"adnRegendesc", {"Your DNA grows faster", "Tu ADN crece más rápido"}},
    {"adnMaxdesc", {"You can store more DNA", "Puedes acumular más ADN"}},
    {"puntos", {"points", "puntos"}},
    {"/seg", {"/sec", "/seg"}},
    {"nueva", {"New!", "¡Nueva!"}},
    {"faltaCM", {"You need more stem cells", "Te faltan células madre"}},
    {"aunNoDefensa", {"Buy the previous unit first", "Primero compra la unidad anterior"}},
    {"aunNoHabilidad", {"Buy the previous skill first", "Primero compra la habilidad anterior"}},
    {"soloCAC", {"Knockback is for melee units only", "El empuje es solo para cuerpo a cuerpo"}},
    {"compraNoGuardada", {"The purchase could not be saved", "No se pudo guardar la compra"}},
    {"cambioNoGuardado", {"The change could not be saved", "No se pudo guardar el cambio"}},
    {"MenuHabilidades", {"Skills", "Habilidades"}},

    // Options
    {"sonido", {"Sound", "Sonido"}},
    {"lenguaje", {"Language", "Idioma"}},
    {"borrarTodo", {"Erase all progress", "Borrar todo el progreso"}},
    {"seguroBorrar",
     {"Are you sure? Your stars, upgrades and stem cells will be lost",
      "¿Estás seguro? Perderás tus estrellas, mejoras y células madre"}},

    // Tutorial
    {"tocaParaContinuar", {"Touch to continue", "Toca para continuar"}},
    {"tutBase",
     {"This is your base. Keep the viruses away from it!",
      "Esta es tu base. ¡Mantén a los virus lejos de ella!"}},
    {"tutAdn", {"DNA", "ADN"}},
    {"tutTuVida", {"Your base's life", "Vida de tu base"}},
    {"tutMinimapa", {"Minimap", "Minimapa"}},
    {"tutSuVida", {"The virus base's life", "Vida de la base enemiga"}},
    {"tutPausa", {"Pause", "Pausa"}},
    {"tutUnidades", {"Your units", "Tus unidades"}},
    {"tut1.3",
     {"Your DNA grows by itself. Spend it to send defenders into battle.",
      "Tu ADN crece solo. Gástalo para enviar defensores a la batalla."}},
    {"tut1.4", {"Choose a defender here", "Elige un defensor aquí"}},
    {"tut2",
     {"Touch a defender's button, then touch one of the four lanes to place it.",
      "Toca el botón de un defensor y luego uno de los cuatro carriles para colocarlo."}},
    {"tut2.1",
     {"The minimap shows the whole field: each red dot is a virus on its way.",
      "El minimapa muestra todo el campo: cada punto rojo es un virus en camino."}},
    {"tut3",
     {"Defenders march towards the virus base and fight whatever they meet in their lane.",
      "Los defensores avanzan hacia la base de los virus y pelean con lo que encuentren en su "
      "carril."}},
    {"tut4",
     {"Off it goes along its lane, while its button takes a moment to recharge.",
      "Allá va por su carril, mientras su botón tarda un momento en recargarse."}},
    {"tut5",
     {"Destroy the virus base and clear the field to win the level.",
      "Destruye la base de los virus y limpia el campo para ganar."}},
    {"tut6",
     {"Each level gives up to three stars: pass it, keep your base healthy and use few units. "
      "Stars open new worlds.",
      "Cada nivel da hasta tres estrellas: supéralo, cuida tu base y usa pocas unidades. Las "
      "estrellas abren nuevos mundos."}},
    {"tut6.1", {"Win a level to open the next one.", "Gana un nivel para abrir el siguiente."}},
    {"tut7",
     {"Every virus you defeat gives you stem cells.",
      "Cada virus que derrotas te da células madre."}},
    {"tut7.1",
     {"Spend them on the upgrades screen to buy new defenders and make them stronger.",
      "Gástalas en la pantalla de mejoras para comprar defensores y hacerlos más fuertes."}},
    {"tut8", {"Skills", "Habilidades"}},
    {"tut8.1",
     {"Every defender can carry one skill. Buy skills and choose them on the upgrades screen.",
      "Cada defensor puede llevar una habilidad. Cómpralas y elígelas en la pantalla de "
      "mejoras."}},
    {"tut8.2",
     {"Poison: this virus hurts itself each time it attacks.",
      "Veneno: este virus se hiere cada vez que ataca."}},
    {"tut8.3",
     {"Freeze: this one is stuck in ice for a moment.", "Congelar: este queda preso en el hielo."}},
    {"tut9",
     {"Upgrade your base too: more life, faster DNA and room for more DNA.",
      "Mejora también tu base: más vida, ADN más rápido y espacio para más ADN."}},
    {"tut9.1",
     {"The viruses get tougher in every world, so come back and upgrade often.",
      "Los virus se vuelven más duros en cada mundo, así que vuelve a mejorar a menudo."}},
    {"tut9.2", {"If your base falls, the level is lost!", "¡Si tu base cae, pierdes el nivel!"}},
    {"tut10",
     {"Now you know how to defend the body. Upgrade your defenders between levels and go for "
      "every star.",
      "Ya sabes cómo defender el cuerpo. Mejora a tus defensores entre niveles y consigue todas "
      "las estrellas."}},
    {"tut10.1", {"Good luck, and have fun!", "¡Buena suerte y a divertirse!"}},
};

} // namespace

// Returns a reference to the one table, so nothing is copied and the reference holds for the whole
// run. Walking it gives the entries sorted by name, not in the groups written above. The map is
// filled while the program's static objects are being built, so a static initialiser in another
// source file must not call this or texto: the order between files is not fixed.
const Traducciones& traducciones() {
    return tabla;
}

// Names are matched exactly, capitals and accents included: "Vida" gives "Life" in English, while
// "vida" is not an entry and comes back as "vida". The result is a new string owned by the caller,
// so it outlives both views passed in. Some different entries share a wording, such as "Luego" and
// no other, or "Nunca" and "noTutorial", which both read "No, thanks"; they remain separate so
// that each can be reworded alone.
std::string texto(std::string_view entrada, std::string_view idioma) {
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // temporary std::string for the key. With the default comparator this call would not compile.
    auto it = tabla.find(entrada);
    // This test has to come before the iterator is read, since end() refers to no entry. The name
    // is returned whatever the language, so a mistyped key looks the same in English and in
    // Spanish.
    if (it == tabla.end())
        return std::string(entrada);
    // Only the exact code "es" selects Spanish. Anything else, an empty code or "ES" included,
    // falls to English, so no language value can leave the player without a text. A third language
    // needs a new field in Traduccion and a further case here, and also in txtCargando, which
    // makes its own choice.
    return idioma == "es" ? it->second.es : it->second.en;
}

// Two paths: a value within 1e-9 of a whole number is printed as an integer, and the rest keep
// their decimals. So 3.0 gives "3" and 0.75 gives "0.75". The value is not rounded to a number of
// places: 0.1 + 0.2 is a different double from 0.3 and shows as 0.30000000000000004, so a caller
// that computes a figure and wants few digits must round it first. A whole value has to fit in a
// long long, because it passes through that type.
std::string textoNumero(double valor) {
    // The nearest whole number, not the truncated one, so that a value just below a whole is
    // compared with the right neighbour: 2.9999999999 is measured against 3, where truncation
    // would measure it against 2.
    const double redondo = std::round(valor);
    // The tolerance absorbs the tiny error left by arithmetic: 2.9999999999 differs from 3 by
    // about 1e-10 and prints as "3", while 0.4 differs from 0 by 0.4 and goes on to the decimal
    // path. Infinity and NaN also go on, because their difference is NaN and the comparison is
    // false; that keeps them away from the integer cast, which is undefined for them.
    if (std::abs(valor - redondo) < 1e-9) {
        // Also keeps a negative zero from reading "-0".
        return std::to_string(static_cast<long long>(redondo));
    }
    // The shortest text that reads back as the same double is the decimal the value was written
    // with.
    char buffer[32];
    // Given no precision, to_chars picks the fewest digits that still identify the double, and it
    // ignores the locale, so the mark is a point in Spanish too. std::to_string would give six
    // decimals, "0.400000" for 0.4. The longest result for a double is 24 characters, so 32 always
    // suffice and the error code has nothing to report.
    auto [fin, error] = std::to_chars(buffer, buffer + sizeof buffer, valor);
    (void)error;
    // to_chars writes no terminating zero, so the end pointer is what bounds the text. Building
    // the string from buffer alone would read on into bytes that were never set.
    return std::string(buffer, fin);
}

// These two wordings are literals here and not entries of the table, so editing the table does not
// change them. The language rule is the one in texto: "es" gives Spanish and any other code gives
// English.
std::string txtCargando(std::string_view idioma) {
    return idioma == "es" ? "Cargando..." : "Loading...";
}

} // namespace quenbrill
