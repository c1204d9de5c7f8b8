#pragma once

#include "dsp.h"

namespace quenbrill::soundtrack {

// The synthesised effects. Each is short, starts on its first millisecond and
// carries a little room so that it sits in the same space as the music.
// The ten hits follow the weapons that land them.
Audio hitPunch();  // hit1: a boxer's glove
Audio hitMallet(); // hit2: a wooden mallet
Audio hitWhip();   // hit3: a long whip
Audio hitClaws();  // hit4: raking claws
Audio hitSpit();   // hit5: a gob of spit
Audio hitSword();  // hit6: a downward slash
Audio hitStars();  // hit7: spinning stars
Audio hitShield(); // hit8: a shield charge
Audio hitMortar(); // hit9: a mortar shell
Audio hitSniper(); // hit10: a sharpshooter's round

Audio clickGui();   // a round button press
Audio clickBack();  // the same press, falling: going back
Audio clickTiny();  // a small bubble: a defender can be afforded
Audio release();    // a virus squelches out of its hive
Audio whooshDie();  // a unit melts away
Audio whooshSoft(); // a defender drops into its lane

} // namespace quenbrill::soundtrack
