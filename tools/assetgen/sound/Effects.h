#pragma once

#include "Audio.h"

// Recipes of the game's sound effects, one function per sound. Each returns a mono track at
// an arbitrary level; the catalog levels and fades them.
namespace assetgen::sound::effects {

// Menus and rewards.
Track buttonClick();
Track lockedPress();
Track popupSwipeIn();
Track popupSwipeOut();
Track coinCollected();
Track starEarned(int index);  // 1, 2, 3: each a step higher
Track topStarCollected();
Track targetCollected();
Track fiveMovesLeft();
Track boosterReady();

// The launcher and flying shots.
Track ballShoot();
Track ballBounceWall();
Track ballBreak();
Track ballExchange();
Track ballFallInBucket();
Track movesChangerHit();
Track movesMarkerArrives();
Track fireBallLaunch();
Track lineClearerBlast();

// Obstacles and special balls on the board.
Track batFlapping();
Track wheelCreakLong();
Track wheelCreakShort();
Track iceShellCrack();
Track honeycombHit();
Track woodDamaged();
Track woodDestroyed();
Track rectBombBlast();
Track bombBallBlast();
Track glassShatter();
Track snowBallHit();
Track blackHoleSwallow();
Track paintSplash();
Track animalRescued();
Track threeEyeSpawn();
Track bombFly();
Track bombLand();
Track gearMovement();

}  // namespace assetgen::sound::effects
