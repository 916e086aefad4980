/*
 * Ties each game sound name to the function that synthesises it, and turns a table row into audio
 * at its final level. A caller walks the span from catalog(), passes an entry to renderFinished()
 * and gets the output name from wavFileName(). The entry's kind steers everything after synthesis:
 * whether the edges are faded, whether peaks are limited and which peak level is the target. The
 * table is constant and rendering works on a local copy, so entries can be rendered in any order.
 */
#include "SoundCatalog.h"

#include "Dsp.h"
#include "Effects.h"
#include "Music.h"

namespace assetgen::sound {

namespace {

// Adapts a recipe that returns a bare Track to the Audio-returning pointer SoundEntry holds. The
// recipe is a template argument because a plain function pointer cannot carry captured state.
template <Track (*Recipe)()>
Audio mono() {
  return Audio{1, Recipe()};
}

// Does the same for starEarned, fixing its argument at compile time: star<2> renders the second
// star.
template <int Index>
Audio star() {
  return Audio{1, effects::starEarned(Index)};
}

using enum SoundKind;
namespace fx = effects;

// Rows hold pointers, so nothing is synthesised until render is called. Stems must stay unique,
// since wavFileName() drops the extension and "a.mp3" and "a.ogg" would both become "a.wav". Music
// functions build their own Audio and need no mono wrapper.
constexpr SoundEntry kCatalog[] = {
    // Menus, pop-ups and rewards.
    {"click.mp3", "any button press", Effect, mono<fx::buttonClick>},
    {"locked.mp3", "a press on a level or button that is not open yet", Effect,
     mono<fx::lockedPress>},
    {"ui_swipe_in.mp3", "a pop-up sliding in", Effect, mono<fx::popupSwipeIn>},
    {"ui_swipe_out.mp3", "a pop-up sliding out", Effect, mono<fx::popupSwipeOut>},
    {"coins.mp3", "a reward coin reaching the coin counter", Effect, mono<fx::coinCollected>},
    {"get_star1.mp3", "first star earned (score bar or result card)", Effect, star<1>},
    {"get_star2.mp3", "second star earned", Effect, star<2>},
    {"get_star3.mp3", "third star earned", Effect, star<3>},
    {"goal-update-star.mp3", "a top star reaching the target counter", Effect,
     mono<fx::topStarCollected>},
    {"goal_update.mp3", "a rescued animal or item reaching the target counter", Effect,
     mono<fx::targetCollected>},
    {"fivemoves_left.mp3", "warning: five shots left", Effect, mono<fx::fiveMovesLeft>},
    {"sfx_boost_get.mp3", "fire or bomb booster charged and ready", Effect, mono<fx::boosterReady>},
    // The launcher and the shots.
    {"sfx_ball_shoot.mp3", "a ball fired from the launcher", Effect, mono<fx::ballShoot>},
    {"sfx_ball_bounce_wall.mp3", "a flying ball bouncing off a side wall", Effect,
     mono<fx::ballBounceWall>},
    {"sfx_ball_break.mp3", "a plain ball popping in a match", Effect, mono<fx::ballBreak>},
    {"sfx_ball_exchange.mp3", "swapping the current and next ball", Effect, mono<fx::ballExchange>},
    {"ball-fall-in.mp3", "a falling ball dropping into a bonus bucket", Effect,
     mono<fx::ballFallInBucket>},
    {"sfx_extraBubblereducer_hit.mp3", "a shot hitting a moves changer", Effect,
     mono<fx::movesChangerHit>},
    {"sfx_extraBubblereducer_hit-reduce.mp3", "one move marker arriving at the moves counter",
     Effect, mono<fx::movesMarkerArrives>},
    {"explode_fireball.mp3", "a fire ball launched", Effect, mono<fx::fireBallLaunch>},
    {"sfx_linebooster_destroyed.mp3", "a line clearer blasting its row", Effect,
     mono<fx::lineClearerBlast>},
    // Obstacles and special balls.
    {"bat_flapping.mp3", "a bat flying off a ball", Effect, mono<fx::batFlapping>},
    {"sfx_wheel_creak1.mp3", "a rescue cluster turning (long turn)", Effect,
     mono<fx::wheelCreakLong>},
    {"sfx_wheel_creak2.mp3", "a rescue cluster turning (short turn)", Effect,
     mono<fx::wheelCreakShort>},
    {"icecomb-hit.mp3", "an ice shell cracking", Effect, mono<fx::iceShellCrack>},
    {"honeycomb_hit.mp3", "a honeycomb broken", Effect, mono<fx::honeycombHit>},
    {"wood_damaged_01.mp3", "a wooden block cracked", Effect, mono<fx::woodDamaged>},
    {"wood_destroyed_01.mp3", "a wooden block destroyed", Effect, mono<fx::woodDestroyed>},
    {"baozha.mp3", "a rectangular bomb exploding", Effect, mono<fx::rectBombBlast>},
    {"explode_bombball.mp3", "a bomb ball or free-booster ball exploding", Effect,
     mono<fx::bombBallBlast>},
    {"glass_destroyed.mp3", "an ice ball shattering", Effect, mono<fx::glassShatter>},
    {"snow_bubble_hit.mp3", "a snow ball hit", Effect, mono<fx::snowBallHit>},
    {"blackHole.mp3", "a black hole swallowing a shot", Effect, mono<fx::blackHoleSwallow>},
    {"splash.mp3", "an area-colour ball painting its colour", Effect, mono<fx::paintSplash>},
    {"animal_rescue.mp3", "an animal freed", Effect, mono<fx::animalRescued>},
    {"three-eyes-bubble-add.mp3", "a three-eyed monster adding a ball", Effect,
     mono<fx::threeEyeSpawn>},
    {"bomb_fly.mp3", "a creator throwing a bomb or colour ball", Effect, mono<fx::bombFly>},
    {"bomb_land.mp3", "a thrown bomb or colour ball landing", Effect, mono<fx::bombLand>},
    {"sfx_gear_movement.mp3", "a ball ring turning one step", Effect, mono<fx::gearMovement>},
    // Music.
    {"bg-map.mp3", "level map music, looping", MusicLoop, music::mapLoop},
    {"bg-game.mp3", "in-level music, looping", MusicLoop, music::playLoop},
    {"win.mp3", "level won fanfare, played once", Jingle, music::winFanfare},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and keeps the table's order.
std::span<const SoundEntry> catalog() {
  return kCatalog;
}

std::string wavFileName(std::string_view gameName) {
  // Only the last dot counts, so "a.b.mp3" gives "a.b.wav". With no dot, rfind returns npos,
  // substr keeps the whole name and ".wav" is simply appended.
  const std::size_t dot = gameName.rfind('.');
  return std::string(gameName.substr(0, dot)) + ".wav";
}

double targetPeakDbfs(SoundKind kind) {
  // As linear amplitude, -3 dBFS is about 0.71 and -8 dBFS about 0.40, so both kinds of music peak
  // 5 dB below the effects.
  return kind == Effect ? -3.0 : -8.0;
}

Audio renderFinished(const SoundEntry& entry) {
  Audio a = entry.render();
  if (entry.kind != MusicLoop) {
    // One-shots start and end in silence; a loop must keep its edges untouched to join up.
    const double fadeOutSeconds = entry.kind == Jingle ? 0.4 : 0.006;
    // Samples are interleaved, while the fades work on one channel at a time, so each channel is
    // copied out, faded and written back. In stereo, frame 3 of channel 1 is sample 7.
    for (int c = 0; c < a.channels; ++c) {
      Track ch(a.frames());
      for (std::size_t i = 0; i < ch.size(); ++i) ch[i] = a.samples[i * a.channels + c];
      fadeIn(ch, 0.001);
      fadeOut(ch, fadeOutSeconds);
      for (std::size_t i = 0; i < ch.size(); ++i) a.samples[i * a.channels + c] = ch[i];
    }
  }
  if (entry.kind == Effect) {
    // Keep a lone transient from setting the level: no peak more than 8 dB above the loudest
    // 20 ms, so effects normalised to the same peak also sound about as loud.
    const float ceiling = loudestRms(a.samples, 0.02) * 2.5f;
    // The factor 2.5 is about 8 dB: a loudest RMS of 0.2 gives a ceiling of 0.5, so a 0.9 peak is
    // limited and a 0.4 peak is left alone. Passing the samples as one track works because every
    // Effect row is mono.
    if (ceiling < peakOf(a)) limitPeaks(a.samples, ceiling, 0.04);
  }
  // Levelling comes last because fading and limiting can both lower the peak; done earlier, the
  // result could end up below its target.
  normalizePeak(a, targetPeakDbfs(entry.kind));
  return a;
}

}  // namespace assetgen::sound
