/*
 * Builds the table of brushes the editor offers and finds the name for a brush by searching that
 * table. The table's order is the palette's order, so a new entry also shifts those after it.
 * Plain balls, overlays and objects differ by the kind of Brush they carry, not just by its value.
 */
#include "editor/Palette.h"

namespace editor {

using game::BallType;
using game::BuffType;

// The table is built on the first call and kept for the rest of the program, so callers may hold
// the reference.
const std::vector<PaletteEntry>& paletteEntries() {
  static const std::vector<PaletteEntry> entries = [] {
    std::vector<PaletteEntry> out = {{Brush::erase(), "eraser"}};
    const char* colours[] = {"red", "yellow", "green", "blue", "purple"};
    for (int c = 1; c <= 5; ++c) {
      // A plain colour is its index times ten: colour 3 becomes 30, named "green ball (colour 3)".
      out.push_back({Brush::ball(c * 10),
                     std::string(colours[c - 1]) + " ball (colour " + std::to_string(c) + ")"});
    }
    const std::pair<BallType, const char*> singles[] = {
        {BallType::Blocker, "blocker"},
        {BallType::LineClearer, "line clearer"},
        {BallType::RectBomb, "rectangular bomb"},
        {BallType::BlackHole, "black hole"},
        {BallType::PlusThree, "plus three"},
        {BallType::MinusThree, "minus three"},
        {BallType::Ice, "ice block"},
        {BallType::Wood, "wood block"},
        {BallType::Snow, "snow ball"},
        {BallType::SnowCreator, "snow creator"},
        {BallType::Mud, "mud"},
        {BallType::ColorChanger, "colour changer"},
        {BallType::ColorBomb, "colour bomb"},
        {BallType::ShotBreaker, "shot breaker"},
        {BallType::AreaColor, "area colour"},
        {BallType::AreaColorCreator, "area-colour creator"},
        {BallType::WheelClockwise, "gear wheel (clockwise)"},
        {BallType::WheelCounter, "gear wheel (counter-clockwise)"},
        {BallType::ThreeEye, "three-eyed monster"},
        {BallType::Dragon, "dragon"},
    };
    // ballNumber() gives these a last digit of 1, which keeps them apart from the plain colours
    // ending in 0 and the vortices ending in 3.
    for (const auto& [kind, name] : singles) out.push_back({Brush::ball(ballNumber(kind)), name});
    // Written out directly, since ballNumber() cannot produce a number ending in 2.
    out.push_back({Brush::ball(22), "double-colour ball"});
    // One entry stands for the vortices of every count and carries the smallest, 3, as number 33.
    out.push_back({Brush::ball(vortexNumber(kMinVortexCount)), "vortex"});
    const std::pair<BuffType, const char*> buffs[] = {{BuffType::Cloud, "cloud"},
                                                      {BuffType::Bat, "bat"},
                                                      {BuffType::Ice, "ice shell"},
                                                      {BuffType::Honeycomb, "honeycomb"},
                                                      {BuffType::None, "no overlay"}};
    for (const auto& [buff, name] : buffs) out.push_back({Brush::buff(buff), name});
    const std::pair<BallType, const char*> objects[] = {
        {BallType::Animal3, "animal (one cell)"},
        {BallType::Animal4, "animal (three cells, pointing down)"},
        {BallType::Animal5, "animal (three cells, pointing up)"},
        {BallType::Animal6, "animal (seven cells)"},
        {BallType::Witch, "witch (seven cells)"},
        {BallType::BombCreator, "bomb creator (three cells)"},
    };
    // These are object brushes holding the kind itself, not a config number as the single balls
    // do.
    for (const auto& [kind, name] : objects) out.push_back({Brush::object(kind), name});
    return out;
  }();
  return entries;
}

std::string brushName(const Brush& brush) {
  // Tested before the table, where 33 would match the plain "vortex" entry and lose its count. The
  // count is the number without its last digit, so 53 reads "vortex counting 5". A new ball number
  // ending in 3 would be named as a vortex here.
  if (brush.kind == Brush::Kind::Ball && brush.value % 10 == 3 && brush.value > 0)
    return "vortex counting " + std::to_string(brush.value / 10);
  for (const PaletteEntry& e : paletteEntries()) {
    if (e.brush == brush) return e.name;
  }
  // Reached by brushes that have no entry in the table, so they still get a readable name.
  return "config number " + std::to_string(brush.value);
}

}  // namespace editor
