/*
 * Turns the names of cues, effects and music pieces into table rows and asset paths by searching
 * three fixed tables. A sound is resolved in two steps: effectOfCue gives a cue's effect key, and
 * findEffect gives that key's row, whose stem and extension then go to effectPath. Music needs one
 * lookup, since findMusic goes straight from an id to a row holding two stems for musicPath.
 * Nothing here opens or plays a file, and the tables are constant, so the functions share no
 * changing state. An unknown name gives an empty optional or a null pointer, which callers have to
 * test before the next step.
 */
#include "services/audio_cues.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace vostrel::dorvex {

namespace {

// Two pairs of rows share a file ("cancel1", "katana-gesture1"); each row loads its own copy.
constexpr std::array<EffectRow, 119> kEffects{{
    {"start", "pc-on2"},
    {"touch", "fieldTouch", "wav"},
    {"cursor", "cursor2"},
    {"alarm", "alarm1"},
    {"alarm2", "alarm2"},
    {"alarm3", "alarm3"},
    {"alarm4", "alarm4"},
    {"alarm5", "alarm5"},
    {"click", "camera-shutter1"},
    {"cancel", "click1"},
    {"boost", "decision2"},
    {"boostMiss", "cancel1"},
    {"boostGreat", "question2"},
    {"boostExcellent", "question1"},
    {"boostPerfect", "levelUp"},
    {"fail", "shock1"},
    {"boostFail", "incorrect2"},
    {"correct", "correct1"},
    {"cutinIn", "highspeed-movement1"},
    {"cutinOut", "katana-gesture1"},
    {"openMenu", "arm-action3"},
    {"shield", "aura1"},
    {"dimension", "dimension-stop"},
    {"heart", "heart1"},
    {"breathing", "breathing1"},
    {"cash", "money1"},
    {"weaponBlade", "katana-slash5"},
    {"weaponBoomerang", "boomerang1"},
    {"weaponMachineGun", "machinegun1"},
    {"weaponMind", "flash2"},
    {"weaponSlime", "magic-poison1"},
    {"weaponLaser", "laser1"},
    {"weaponBody", "kick-middle1"},
    {"radar", "radar1"},
    {"bomb", "bomb3"},
    {"assist", "chargeservo1000"},
    {"psychic1", "psychic01"},
    {"psychic2", "psychic02"},
    {"psychic3", "psychic03"},
    {"psychic4", "psychic04"},
    {"weaponMachineGun2", "machinegun2"},
    {"blaster01", "blaster01"},
    {"stab", "stab"},
    {"computer1", "computer1"},
    {"bite", "bite"},
    {"thunder1", "thunder1"},
    {"electric1", "electric1"},
    {"electric2", "electric2"},
    {"harp1", "harp1"},
    {"harp2", "harp2"},
    {"harp3", "harp3"},
    {"garland", "GarlandsCurse"},
    {"darkShug", "darkShug"},
    {"sleighBell", "sleighBells"},
    {"santaGrem", "gremlinHoHoHo"},
    {"cuckoo", "cuckoo"},
    {"missileLock", "missileToe"},
    {"kissPop", "kissPop"},
    {"leaderSplash", "leaderSplash"},
    {"sword1", "sword1"},
    {"swordStab1", "swordstab1"},
    {"shadowwalker", "shadowwalker"},
    {"assassin", "assassin"},
    {"fumaShuriken", "fumaShuriken"},
    {"icicleNeedle", "icicleNeedle"},
    {"inceptionHorn", "inceptionHorn"},
    {"choir", "choir"},
    {"roar1", "roar1"},
    {"groan1", "groan1"},
    {"organ", "organ"},
    {"whip1", "whip1"},
    {"squeeze1", "squeeze1"},
    {"chainsaw", "chainsaw"},
    {"phaseout", "phaseout"},
    {"phasein", "phasein"},
    {"rapidSwipes", "rapidSwipe"},
    {"squeel1", "squeel1"},
    {"magicSlow", "magicSlowFade"},
    {"magicDeep", "magicDeep"},
    {"taiko1", "taiko1"},
    {"wind1", "wind1"},
    {"magicStutter", "magicStutter"},
    {"bell1", "bell1"},
    {"beep1", "beep1"},
    {"beep2", "beep2"},
    {"characterMove", "cancel1"},
    {"enemyAttack", "katana-gesture1"},
    {"chargeShort", "chargewet2000ms"},
    {"sprinkle", "sprinkle"},
    {"distortedV", "distortedVoice"},
    {"scan", "scan"},
    {"hula1", "hula1"},
    {"machinegun3", "machinegun3"},
    {"laboratory1", "laboratory1"},
    {"toughLuck", "toughLuck"},
    {"gong", "gong"},
    {"vortex1", "vortex1"},
    {"holyFlame", "holyFlame"},
    {"nanoMachine1", "nanoMachine1"},
    {"adamLeader", "adamLeader"},
    {"goicciLeader", "goicciLeader"},
    {"aliceLeader", "aliceLeader"},
    {"nikitaLeader", "nikitaLeader"},
    {"fumaLeader", "fumaLeader"},
    {"reiLeaderCharge", "reiLeaderCharge"},
    {"reiLeaderMax", "reiLeaderMax"},
    {"reiLeaderExplode", "reiLeaderExplode"},
    {"lazarusLeader", "lazarusLeader"},
    {"astridLeader", "astridLeader"},
    {"setBomb", "setBomb"},
    {"tearGas", "tearGas"},
    {"fragGrenade", "fragGrenade"},
    {"flashBang", "flashBang"},
    {"nonHeroFocus", "nonHeroFocus"},
    {"spiderWeb", "spiderWeb"},
    {"bladeBallet", "bladeDance"},
    {"brains", "brains"},
    {"groan", "zomGroan"},
    {"shallWeDance", "shallWeDance"},
}};

// In the order the cues are made. The battle's triggers name some of them at run time.
constexpr std::array<CueRow, 120> kCues{{
    {"playScreenTap", "boostMiss"},
    {"playTouchField", "touch"},
    {"playStart", ""},
    {"playBoostMiss", ""},
    {"playBoostTouch", "boost"},
    {"playBoostFail", ""},
    {"playFail", ""},
    {"playCancel", "boostMiss"},
    {"playTeamSyncStep", "boost"},
    {"playTyper", "cancel"},
    {"playClick", "cancel"},
    {"playButtonPressClick", "click"},
    {"playCorrect", ""},
    {"playCutinIn", ""},
    {"playCutinOut", ""},
    {"playDimension", ""},
    {"playBoostGreat", ""},
    {"playBoostExcellent", ""},
    {"playBoostPerfect", ""},
    {"playBoostRoulette", "cutinOut"},
    {"playCash", ""},
    {"playKarma", "shield"},
    {"playRadar", ""},
    {"playBomb", ""},
    {"playKick", "weaponBody"},
    {"playLiquid", "weaponSlime"},
    {"playCharacterMove", ""},
    {"playHeart", ""},
    {"playBreathing", ""},
    {"playEnemyAttack", ""},
    {"playCharge", "chargeShort"},
    {"playAssist", ""},
    {"playMachinegun", "weaponMachineGun"},
    {"playPsychic1", ""},
    {"playPsychic2", ""},
    {"playPsychic3", ""},
    {"playPsychic4", ""},
    {"playMachinegun2", "weaponMachineGun2"},
    {"playBlaster1", "blaster01"},
    {"playStab", ""},
    {"playComputer1", ""},
    {"playBite", ""},
    {"playWeaponBlade", ""},
    {"playThunder1", ""},
    {"playElectric1", ""},
    {"playElectric2", ""},
    {"playHarp1", ""},
    {"playHarp2", ""},
    {"playHarp3", ""},
    {"playSword1", ""},
    {"playBoomerang", "weaponBoomerang"},
    {"playSwordStab", "swordStab1"},
    {"playShadowWalker", "shadowwalker"},
    {"playAssassin", ""},
    {"playFumaShuriken", ""},
    {"playIcicleNeedle", ""},
    {"playInception", "inceptionHorn"},
    {"playChoir", ""},
    {"playRoar1", ""},
    {"playGroan1", ""},
    {"playOrgan", ""},
    {"playAlarm2", ""},
    {"playAlarm3", ""},
    {"playAlarm4", ""},
    {"playAlarm5", ""},
    {"playWhip1", ""},
    {"playSqueeze1", ""},
    {"playChainsaw", ""},
    {"playPhaseout", ""},
    {"playPhasein", ""},
    {"playRapidSwipes", ""},
    {"playSqueel1", ""},
    {"playMagicSlow", ""},
    {"playMagicDeep", ""},
    {"playTaiko1", ""},
    {"playWind1", ""},
    {"playMagicStutter", ""},
    {"playBell1", ""},
    {"playBeep1", ""},
    {"playBeep2", ""},
    {"playSprinkle", ""},
    {"playDistortedV", ""},
    {"playScan", ""},
    {"playHula1", ""},
    {"playMachinegun3", ""},
    {"playLaboratory1", ""},
    {"playToughLuck", ""},
    {"playGong", ""},
    {"playVortex1", ""},
    {"playHolyFlame", ""},
    {"playNanoMachine1", ""},
    {"playAdamLeader", ""},
    {"playGoicciLeader", ""},
    {"playAliceLeader", ""},
    {"playNikitaLeader", ""},
    {"playFumaLeader", ""},
    {"playKukuLeader", ""},  // no such effect: the cue plays nothing
    {"playReiLeaderCharge", ""},
    {"playReiLeaderMax", ""},
    {"playReiLeaderExplode", ""},
    {"playLazarusLeader", ""},
    {"playAstridLeader", ""},
    {"playSetBomb", ""},
    {"playBladeBallet", ""},
    {"playBrains", ""},
    {"playGroan", ""},
    {"playShallWeDance", ""},
    {"playGarland", ""},
    {"playDarkShug", ""},
    {"playSleighBell", ""},
    {"playsantaGrem", "santaGrem"},  // the lower-case s is the cue's real name
    {"playCuckoo", ""},
    {"playMissileLock", ""},
    {"playKissPop", ""},
    {"playLeader", "leaderSplash"},
    {"playFlashBang", ""},
    {"playTearGas", ""},
    {"playFragGrenade", ""},
    {"playNonHeroFocus", ""},
    {"playSpiderWeb", ""},
}};

// "title" opens its one file twice, once per part.
constexpr std::array<MusicRow, 6> kMusic{{
    {"title", "bgm_tittle", "bgm_tittle"},
    {"menu", "bgm_menu_intro", "bgm_menu_loop"},
    {"battle1", "bgm_stage1_intro", "bgm_stage1_loop"},
    {"battle2", "bgm_stage2_intro", "bgm_stage2_loop"},
    {"battle3", "bgm_boss1_intro", "bgm_boss1_loop"},
    {"battle4", "bgm_boss2_intro", "bgm_boss2_loop"},
}};

// Only the length of this prefix is used, to cut 4 letters off a cue's name; the text itself is
// not compared. A row that leaves its effect empty must therefore have a cue that begins with
// these letters and goes on after them.
constexpr std::string_view kCuePrefix = "play";

// Joins the parts as they come, with no check that they are filled or that the file exists. The
// folder is given without slashes and the extension without its dot, because both separators are
// added here: "sound", "laser1" and "mp3" become "assets/sound/laser1.mp3".
std::string file(std::string_view folder, std::string_view stem, std::string_view extension) {
  std::string path = "assets/";
  path.append(folder).append("/").append(stem).append(".").append(extension);
  return path;
}

}  // namespace

// The spans look straight into the constant tables, so they stay valid for the whole run and keep
// the order of the rows. The table sizes are written by hand and must change with the rows: one
// row too many does not compile, while one too few leaves a last row of empty names that a walk
// over the span would meet.
std::span<const EffectRow> effectRows() { return kEffects; }
std::span<const CueRow> cueRows() { return kCues; }
std::span<const MusicRow> musicRows() { return kMusic; }

// The result is a string of its own rather than a view, because a derived key differs from the
// cue's text in its first letter and so exists nowhere in the tables. The key is not checked
// against the effects here; that is left to findEffect.
std::optional<std::string> effectOfCue(std::string_view cue) {
  const auto row = std::find_if(kCues.begin(), kCues.end(),
                                [cue](const CueRow& r) { return r.cue == cue; });
  // Only names in the table count as cues. Something like "playUnknown" stops here, although a key
  // could be derived from it.
  if (row == kCues.end()) return std::nullopt;
  // A named effect wins over the derived one, and the two can differ: "playCancel" gives
  // "boostMiss", whose file is "cancel1", and not the effect "cancel", whose file is "click1".
  // Filling in or clearing this field therefore changes which sound is heard.
  if (!row->effect.empty()) return std::string(row->effect);
  // The cue equals the row's name by now, so cutting the argument is the same as cutting the row's
  // text. "playWeaponBlade" leaves "WeaponBlade", which becomes "weaponBlade" below. A cue shorter
  // than the prefix would make substr throw, so the table must hold none.
  std::string key(cue.substr(kCuePrefix.size()));
  // Only the first letter changes, so the capitals further on must match the effect's key exactly:
  // "playDistortedV" needs "distortedV". The cast to unsigned char is there because tolower is
  // undefined for negative values, which a plain char may hold.
  key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  return key;
}

// The match is exact and case-sensitive, so "Start" does not find "start". Should a key ever stand
// in two rows, the first one hides the second.
const EffectRow* findEffect(std::string_view key) {
  const auto row = std::find_if(kEffects.begin(), kEffects.end(),
                                [key](const EffectRow& r) { return r.key == key; });
  // The pointer leads into the constant table, so it never dangles and the caller must not free
  // it. Null is an ordinary answer: "playKukuLeader" derives "kukuLeader", which has no row.
  return row == kEffects.end() ? nullptr : &*row;
}

// Works as findEffect does, on the music ids. The row carries both stems, and they may be equal,
// as for "title", so a caller cannot take different names for granted.
const MusicRow* findMusic(std::string_view id) {
  const auto row =
      std::find_if(kMusic.begin(), kMusic.end(), [id](const MusicRow& r) { return r.id == id; });
  // Null also covers "none", so the choice of no music needs no row of its own.
  return row == kMusic.end() ? nullptr : &*row;
}

// The extension falls back to mp3 only when the caller leaves it out. Code that starts from an
// EffectRow has to pass the row's own extension, or "touch" would be looked for as
// "fieldTouch.mp3" instead of "fieldTouch.wav".
std::string effectPath(std::string_view stem, std::string_view extension) {
  return file("sound", stem, extension);
}

// Takes one stem at a time, so a piece needs two calls: "menu" gives
// "assets/music/bgm_menu_intro.mp3" and "assets/music/bgm_menu_loop.mp3". MusicRow has no
// extension field, so the default serves for its files.
std::string musicPath(std::string_view stem, std::string_view extension) {
  return file("music", stem, extension);
}

}  // namespace vostrel::dorvex
