#pragma once
// A moving scene drawn by the engine, shown by the desktop host until the game's own
// scenes exist. Options: --window WxH (window size), --frames N (quit after N frames),
// --screenshot FILE (written on the last frame).

namespace host {

int runEngineDemo(int argc, char** argv);

}  // namespace host
