// Writes the test installation of the client's tests: a copy of the sample
// data set with invented pictures under the names the client looks up
// (sheets, planets, race sets, systems and their combat tiles, the combat
// map's effects, the intro) and raster fonts of our own under the classic
// fonts' names. Every file is made here and kept small; the sample data
// set's own files are copied as they are.
//
// The sounds: a button of its own tone, and music copied from the audio
// fixtures, which the copy's Settings.txt names (the sample data set allows
// no music).
//
//   vastrel_make_test_installation DATA_SET OUTPUT STAMP AUDIO_FIXTURES
#include "media/raster_font.h"
#include "support/audio_fixtures.h"
#include "support/test_fonts.h"
#include "support/test_pictures.h"
#include "support/wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vastrel::test::PixelAt;
using vastrel::test::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};

// Twelve colours that stand apart on screen, none of them black.
Rgba colourOf(std::uint32_t index) {
    static constexpr Rgba kColours[] = {
        {230, 60, 50, 255},  {250, 160, 40, 255}, {240, 230, 60, 255}, {120, 210, 60, 255},
        {40, 180, 120, 255}, {60, 200, 230, 255}, {60, 110, 240, 255}, {140, 80, 230, 255},
        {220, 80, 200, 255}, {250, 250, 250, 255}, {150, 150, 150, 255}, {150, 100, 60, 255},
    };
    return kColours[index % std::size(kColours)];
}

bool insideDisc(std::uint32_t x, std::uint32_t y, std::uint32_t size) {
    double const centre = size / 2.0;
    double const dx = x + 0.5 - centre;
    double const dy = y + 0.5 - centre;
    return dx * dx + dy * dy <= (centre - 1) * (centre - 1);
}

// An arrow pointing up on black, with a white tip: turns show at a glance.
// Drawn on 36 by 36 and sampled down for a smaller side.
PixelAt arrow(Rgba colour, std::uint32_t side = 36) {
    return [colour, side](std::uint32_t x, std::uint32_t y) -> Rgba {
        int const across = std::abs(static_cast<int>(x * 36 / side) - 18);
        int const row = static_cast<int>(y * 36 / side);
        if (row >= 4 && row < 18 && across <= row - 4) return row < 8 ? Rgba{255, 255, 255, 255} : colour;
        if (row >= 18 && row < 32 && across <= 3) return colour;
        return kBlack;
    };
}

PixelAt disc(Rgba colour, std::uint32_t size) {
    return [colour, size](std::uint32_t x, std::uint32_t y) { return insideDisc(x, y, size) ? colour : kBlack; };
}

// A sheet of cells from `top` down, `perRow` across, each drawn by
// `cell(index, x, y)` within it; black outside the cells.
PixelAt sheet(std::uint32_t top, std::uint32_t cellWidth, std::uint32_t cellHeight, std::uint32_t perRow,
              std::uint32_t rows, std::uint32_t firstIndex,
              std::function<Rgba(std::uint32_t, std::uint32_t, std::uint32_t)> cell, PixelAt under) {
    return [=](std::uint32_t x, std::uint32_t y) {
        if (y < top || y >= top + rows * cellHeight || x >= perRow * cellWidth) return under(x, y);
        std::uint32_t const index = firstIndex + (y - top) / cellHeight * perRow + x / cellWidth;
        return cell(index, x % cellWidth, (y - top) % cellHeight);
    };
}

Rgba squareCell(std::uint32_t index, std::uint32_t x, std::uint32_t y, std::uint32_t size) {
    bool const inside = x >= 2 && y >= 2 && x + 2 < size && y + 2 < size;
    if (!inside) return kBlack;
    // A darker corner tells which way a cell faces.
    Rgba colour = colourOf(index);
    if (x < size / 2 && y < size / 2) {
        for (int i = 0; i < 3; ++i) colour[i] = static_cast<std::uint8_t>(colour[i] / 2);
    }
    return colour;
}

PixelAt blackPicture() {
    return [](std::uint32_t, std::uint32_t) { return kBlack; };
}

// Cells of 16 along the top, of 32 on the row at 32, and of 20 on the rows
// at 136 and 156, numbered from 1 there.
PixelAt generalSheet() {
    PixelAt const twenties = sheet(136, 20, 20, 19, 2, 1,
                                   [](std::uint32_t index, std::uint32_t x, std::uint32_t y) {
                                       int const dx = std::abs(static_cast<int>(x) - 10);
                                       int const dy = std::abs(static_cast<int>(y) - 10);
                                       return dx + dy <= 8 ? colourOf(index) : kBlack;
                                   },
                                   blackPicture());
    PixelAt const thirties = sheet(32, 32, 32, 11, 1, 4,
                                   [](std::uint32_t index, std::uint32_t x, std::uint32_t y) {
                                       return insideDisc(x, y, 32) ? colourOf(index) : kBlack;
                                   },
                                   twenties);
    return sheet(0, 16, 16, 23, 1, 0,
                 [](std::uint32_t index, std::uint32_t x, std::uint32_t y) { return squareCell(index, x, y, 16); },
                 thirties);
}

PixelAt iconSheet(std::uint32_t rows, std::uint32_t firstIndex) {
    return sheet(0, 36, 36, 10, rows, firstIndex,
                 [](std::uint32_t index, std::uint32_t x, std::uint32_t y) { return squareCell(index, x, y, 36); },
                 blackPicture());
}

// Opaque everywhere: the twelve command buttons, bevelled with a face of
// their column's colour, one row a state: up, under the pointer (a yellow
// rim) and held (the bevel turned).
PixelAt buttonSheet() {
    return [](std::uint32_t x, std::uint32_t y) -> Rgba {
        Rgba const light{200, 200, 200, 255};
        Rgba const dark{70, 70, 70, 255};
        Rgba const rim{255, 230, 80, 255};
        std::uint32_t const state = y / 34;
        std::uint32_t const cx = x % 34;
        std::uint32_t const cy = y % 34;
        if (cx < 2 || cy < 2) return state == 2 ? dark : state == 1 ? rim : light;
        if (cx > 31 || cy > 31) return state == 2 ? light : state == 1 ? rim : dark;
        return colourOf(x / 34);
    };
}

// The order tiles: three blocks of four rows (normal, under the pointer,
// switched on, not available), 23 tiles across; each a diamond of its own
// colour in a frame that tells the state: grey, yellow, green, and a dim
// tile in a dark frame.
PixelAt orderSheet() {
    return [](std::uint32_t x, std::uint32_t y) -> Rgba {
        std::uint32_t const block = y / 136;
        std::uint32_t const state = y % 136 / 34;
        std::uint32_t const cx = x % 34;
        std::uint32_t const cy = y % 34;
        Rgba const frames[] = {{150, 150, 150, 255}, {255, 230, 80, 255}, {80, 230, 90, 255}, {50, 50, 50, 255}};
        if (cx < 2 || cy < 2 || cx > 31 || cy > 31) return frames[state];
        int const dx = std::abs(static_cast<int>(cx) - 17);
        int const dy = std::abs(static_cast<int>(cy) - 17);
        if (dx + dy > 12 - static_cast<int>(block) * 2) return Rgba{20, 20, 30, 255};
        Rgba colour = colourOf(block * 23 + x / 34);
        if (state == 3) {
            for (int i = 0; i < 3; ++i) colour[i] = static_cast<std::uint8_t>(colour[i] / 3);
        }
        return colour;
    };
}

// The pager's arrows, back then forward, 14 by 50, one row a state: up,
// under the pointer, held, and the row of a strip of one page.
PixelAt pagerSheet() {
    return [](std::uint32_t x, std::uint32_t y) -> Rgba {
        Rgba const rows[] = {{170, 170, 190, 255}, {255, 230, 80, 255}, {255, 160, 60, 255}, {60, 60, 60, 255}};
        std::uint32_t const cx = x % 14;
        int const dy = std::abs(static_cast<int>(y % 50) - 25);
        // The point faces left on the back arrow, right on the forward one.
        int const along = x < 14 ? static_cast<int>(cx) - 2 : 11 - static_cast<int>(cx);
        return along >= 0 && dy <= along * 2 ? rows[y / 50] : Rgba{25, 25, 35, 255};
    };
}

// The selection buttons, ships, fleets and colonies across, each 48 by 24:
// a back arrow, a square of the row's colour, a forward arrow; one row a
// state: up, under the pointer, unused, and dimmed during a replay.
PixelAt selectionSheet() {
    return [](std::uint32_t x, std::uint32_t y) -> Rgba {
        std::uint32_t const state = y / 24;
        std::uint32_t const cx = x % 48;
        int const dy = std::abs(static_cast<int>(y % 24) - 12);
        Rgba ink = state == 1 ? Rgba{255, 230, 80, 255} : state == 3 ? Rgba{70, 70, 70, 255} : Rgba{200, 200, 210, 255};
        if (cx >= 18 && cx < 30) {
            if (dy > 5) return Rgba{25, 25, 35, 255};
            Rgba face = colourOf(x / 48 + 3);
            if (state == 3) {
                for (int i = 0; i < 3; ++i) face[i] = static_cast<std::uint8_t>(face[i] / 3);
            }
            return face;
        }
        int const along = cx < 16 ? static_cast<int>(cx) - 2 : cx >= 32 ? 45 - static_cast<int>(cx) : -1;
        return along >= 0 && dy <= along ? ink : Rgba{25, 25, 35, 255};
    };
}

// The large emblem at 0, 0, the small one at 26, 0, and the race's colour
// at the point 28, 13 that the client samples.
PixelAt raceMain(Rgba colour) {
    return [colour](std::uint32_t x, std::uint32_t y) -> Rgba {
        if (x < 26 && y < 18) return (x + y) % 6 < 3 ? colour : Rgba{255, 255, 255, 255};
        if (x >= 26 && x < 40 && y < 10) return colour;
        if (y >= 10) return colour;
        return {30, 30, 30, 255};
    };
}

// A gradient with a border, for pictures shown whole and opaque.
PixelAt gradient(Rgba from, Rgba to, std::uint32_t width, std::uint32_t height) {
    return [=](std::uint32_t x, std::uint32_t y) -> Rgba {
        if (x == 0 || y == 0 || x + 1 == width || y + 1 == height) return {255, 255, 255, 255};
        double const t = (static_cast<double>(x) / width + static_cast<double>(y) / height) / 2;
        Rgba out{0, 0, 0, 255};
        for (int i = 0; i < 3; ++i) out[i] = static_cast<std::uint8_t>(from[i] + (to[i] - from[i]) * t);
        return out;
    };
}

// A combat tile: its number as bars on a field of its own colour.
PixelAt combatTile(std::uint32_t number) {
    return [number](std::uint32_t x, std::uint32_t y) -> Rgba {
        Rgba field = colourOf(number + 5);
        for (int i = 0; i < 3; ++i) field[i] = static_cast<std::uint8_t>(field[i] / 3);
        bool const bar = y >= 8 && y < 24 && x >= 8 && x < 8 + 8 * number && (x - 8) % 8 < 5;
        return bar ? Rgba{255, 255, 255, 255} : field;
    };
}

// A tile of the Reef set: a dark field of its own colour, a bright square
// in the middle and a white corner at the top left, which show at a
// ninth of the size too.
PixelAt reefTile(std::uint32_t number) {
    return [number](std::uint32_t x, std::uint32_t y) -> Rgba {
        Rgba colour = colourOf(number * 2);
        if (x < 9 && y < 9) return {255, 255, 255, 255};
        if (x >= 18 && x < 54 && y >= 18 && y < 54) return colour;
        for (int i = 0; i < 3; ++i) colour[i] = static_cast<std::uint8_t>(colour[i] / 3);
        return colour;
    };
}

struct Written {
    fs::path root;
    bool ok = true;

    void picture(std::string const& name, std::uint32_t width, std::uint32_t height, PixelAt const& pixel) {
        file(name, vastrel::test::paintedBmp(width, height, pixel));
    }

    void file(std::string const& name, std::string const& bytes) {
        fs::path const path = root / name;
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
};

void writePictures(Written& out) {
    out.picture("Pictures/Game/General.bmp", 380, 176, generalSheet());
    out.picture("Pictures/Game/Buttons/Main.bmp", 408, 102, buttonSheet());
    out.picture("Pictures/Game/Buttons/Orders.bmp", 782, 408, orderSheet());
    out.picture("Pictures/Game/Buttons/BigLeftRightArrows.bmp", 28, 200, pagerSheet());
    out.picture("Pictures/Game/Buttons/Nextprev.bmp", 144, 96, selectionSheet());
    out.picture("Pictures/Planets/Planets.bmp", 360, 72,
                sheet(0, 36, 36, 10, 2, 0,
                      [](std::uint32_t index, std::uint32_t x, std::uint32_t y) {
                          return insideDisc(x, y, 36) ? colourOf(index) : kBlack;
                      },
                      blackPicture()));
    out.picture("Pictures/Components/Components.bmp", 360, 72, iconSheet(2, 1));
    out.picture("Pictures/Facilities/Facility.bmp", 360, 36, iconSheet(1, 7));
    for (std::uint32_t n = 1; n <= 4; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "Pictures/Planets/p%04u.bmp", n);
        out.picture(name, 32, 32, disc(colourOf(n), 32));
        std::snprintf(name, sizeof name, "Pictures/Components/Comp_%03u.bmp", n);
        out.picture(name, 32, 32, gradient(colourOf(n), kBlack, 32, 32));
        std::snprintf(name, sizeof name, "Pictures/Facilities/Facil_%03u.bmp", n);
        out.picture(name, 32, 32, gradient(kBlack, colourOf(n), 32, 32));
        std::snprintf(name, sizeof name, "Pictures/Events/Event%u.bmp", n);
        out.picture(name, 32, 24, gradient(colourOf(n), colourOf(n + 3), 32, 24));
    }

    struct Set {
        char const* folder;
        char const* name;
    };
    char const* const hulls[] = {"Frigate", "Cruiser", "Escort", "Base"};
    std::uint32_t colour = 0;
    for (Set const set : {Set{"Races", "Thessari"}, Set{"Races", "Korvane"}, Set{"Races", "Ulmari"},
                          Set{"RaceNeutral", "Drifters"}}) {
        std::string const stem = std::string("Pictures/") + set.folder + "/" + set.name + "/" + set.name + "_";
        Rgba const own = colourOf(colour++);
        out.picture(stem + "Main.bmp", 100, 20, raceMain(own));
        out.picture(stem + "Race_Portrait.bmp", 32, 32, gradient(own, kBlack, 32, 32));
        out.picture(stem + "Pop_Mini.bmp", 20, 20, disc(own, 20));
        out.picture(stem + "Mini_Fleet.bmp", 36, 36, arrow({255, 255, 255, 255}));
        for (char const* hull : hulls) {
            out.picture(stem + "Mini_" + hull + ".bmp", 36, 36, arrow(own));
            out.picture(stem + "Portrait_" + hull + ".bmp", 16, 16, disc(own, 16));
        }
    }
    // The generic set holds every hull the data set names.
    char const* const allHulls[] = {"Base",   "Carrier",    "ColonyShip", "Corvette",  "Cruiser",   "Dreadnought",
                                    "Drone",  "Fighter",    "Frigate",    "HeavyFighter", "HeavyTroop", "Mine",
                                    "Satellite", "Skiff",   "Starbase",   "Transport", "Troop",     "WeaponPlatform"};
    out.picture("Pictures/RaceGeneric/Generic_Main.bmp", 100, 20, raceMain({150, 150, 150, 255}));
    for (char const* hull : allHulls) {
        out.picture(std::string("Pictures/RaceGeneric/Generic_Mini_") + hull + ".bmp", 36, 36,
                    arrow({150, 150, 150, 255}));
        out.picture(std::string("Pictures/RaceGeneric/Generic_Portrait_") + hull + ".bmp", 16, 16,
                    disc({150, 150, 150, 255}, 16));
    }

    out.picture("Pictures/Systems/Background1.bmp", 32, 32, gradient({20, 20, 60, 255}, {60, 20, 80, 255}, 32, 32));
    out.picture("Pictures/Systems/Nebula1.bmp", 32, 32, gradient({60, 20, 80, 255}, {200, 80, 160, 255}, 32, 32));
    for (char const* layout : {"1024X768", "800X600"}) {
        std::uint32_t const side = layout[0] == '1' ? 66 : 49;
        std::string const folder = std::string("Pictures/Systems/") + layout + "/";
        out.picture(folder + "Starmap.bmp", side, side, gradient({10, 10, 40, 255}, {40, 40, 120, 255}, side, side));
        out.picture(folder + "Background1.bmp", side, side,
                    gradient({20, 20, 60, 255}, {60, 20, 80, 255}, side, side));
    }
    for (std::uint32_t n = 1; n <= 3; ++n) {
        out.picture("Pictures/Systems/NebulaTile" + std::to_string(n) + ".bmp", 72, 72, combatTile(n));
    }
    out.picture("Pictures/Game/Screens/1024X768/Intro.bmp", 64, 48,
                gradient({40, 10, 10, 255}, {230, 160, 60, 255}, 64, 48));
    out.picture("Pictures/Game/Screens/800X600/Intro.bmp", 40, 30,
                gradient({10, 10, 40, 255}, {60, 160, 230, 255}, 40, 30));
}

// The combat tile sets: Reef with four tiles; Gap without its fourth, so
// its fifth is never reached; Short, whose second tile is too small for a
// cell; Lone with one tile; Broad, whose first tile is larger than a cell.
void writeCombatTiles(Written& out) {
    auto tile = [&out](std::string const& set, std::uint32_t number, std::uint32_t side) {
        out.picture("Pictures/Systems/" + set + "Tile" + std::to_string(number) + ".bmp", side, side,
                    reefTile(number));
    };
    for (std::uint32_t n = 1; n <= 4; ++n) tile("Reef", n, 72);
    for (std::uint32_t n : {1u, 2u, 3u, 5u}) tile("Gap", n, 72);
    tile("Short", 1, 72);
    tile("Short", 2, 60);
    tile("Short", 3, 72);
    tile("Lone", 1, 72);
    tile("Broad", 1, 100);
    tile("Broad", 2, 72);
}

// The combat map's effect sheets: explosions of 36 in rows of 8 frames (a
// disc that grows and dims, its row's colour), beams and projectiles of 20
// (a bar across the middle, a small disc), and the generic set's shield
// rings and big explosions.
void writeCombatEffects(Written& out) {
    auto frameDisc = [](Rgba colour, std::uint32_t side, std::uint32_t frame) {
        return [=](std::uint32_t x, std::uint32_t y) -> Rgba {
            double const centre = side / 2.0;
            double const radius = side * (0.15 + 0.04 * frame);
            double const dx = x + 0.5 - centre;
            double const dy = y + 0.5 - centre;
            if (dx * dx + dy * dy > radius * radius) return kBlack;
            Rgba dimmed = colour;
            for (int i = 0; i < 3; ++i) dimmed[i] = static_cast<std::uint8_t>(colour[i] * (10 - frame) / 10);
            return dimmed;
        };
    };
    out.picture("Pictures/Combat/Explosions.bmp", 288, 180, [&](std::uint32_t x, std::uint32_t y) {
        std::uint32_t const row = y / 36;
        return frameDisc(colourOf(row + 1), 36, x / 36)(x % 36, y % 36);
    });
    out.picture("Pictures/Combat/Beams.bmp", 80, 20, [](std::uint32_t x, std::uint32_t y) -> Rgba {
        std::uint32_t const across = x % 20;
        return across >= 8 && across < 12 && y >= 5 && y < 15 ? colourOf(x / 20 + 5) : kBlack;
    });
    out.picture("Pictures/Combat/Torps.bmp", 80, 20,
                [](std::uint32_t x, std::uint32_t y) { return insideDisc(x % 20, y, 20) ? colourOf(x / 20 + 8) : kBlack; });
    out.picture("Pictures/RaceGeneric/Generic_Shields.bmp", 288, 36, [](std::uint32_t x, std::uint32_t y) -> Rgba {
        double const dx = x % 36 + 0.5 - 18;
        double const dy = y + 0.5 - 18;
        double const distance = dx * dx + dy * dy;
        return distance <= 17 * 17 && distance >= 14 * 14 ? Rgba{80, 230, 255, 255} : kBlack;
    });
    out.picture("Pictures/RaceGeneric/Generic_BigExplosion.bmp", 576, 72, [&](std::uint32_t x, std::uint32_t y) {
        return frameDisc({255, 200, 80, 255}, 72, x / 72)(x % 72, y);
    });
}

// What the picture names need beyond the pictures above: a set whose files
// are split between Races and RaceNeutral, with a hull picture under its
// alternate name only and minis small enough to show in all eight
// directions side by side; system backgrounds that tell the two layouts
// apart; a component picture of two digits.
// One invented stellar manipulation sheet: 20 frames of 128 pixels, five to
// a row, a ring that widens from frame to frame on the colour key.
void writeStellarPictures(Written& out) {
    out.picture("Pictures/Stellar/StormCreate.bmp", 640, 512, [](std::uint32_t x, std::uint32_t y) -> Rgba {
        std::int32_t const frame = static_cast<std::int32_t>((y / 128) * 5 + x / 128);
        std::int32_t const dx = static_cast<std::int32_t>(x % 128) - 64;
        std::int32_t const dy = static_cast<std::int32_t>(y % 128) - 64;
        std::int32_t const radius = 10 + 2 * frame;
        std::int32_t const distance = dx * dx + dy * dy;
        bool const ring = distance >= (radius - 5) * (radius - 5) && distance <= (radius + 5) * (radius + 5);
        return ring ? Rgba{110, 200, 255, 255} : Rgba{0, 0, 0, 255};
    });
}

void writeNamePictures(Written& out) {
    Rgba const own{60, 200, 230, 255};
    Rgba const neutral{250, 160, 40, 255};
    out.picture("Pictures/Races/Morrow/Morrow_Mini_Escort.bmp", 18, 18, arrow(own, 18));
    out.picture("Pictures/Races/Morrow/Morrow_Portrait_Escort.bmp", 16, 16, disc(own, 16));
    out.picture("Pictures/Races/Morrow/Morrow_Mini_Corsair.bmp", 18, 18, arrow({240, 230, 60, 255}, 18));
    out.picture("Pictures/Races/Morrow/Morrow_Portrait_Corsair.bmp", 16, 16, disc({240, 230, 60, 255}, 16));
    out.picture("Pictures/RaceNeutral/Morrow/Morrow_Main.bmp", 100, 20, raceMain(neutral));
    out.picture("Pictures/RaceNeutral/Morrow/Morrow_Mini_Escort.bmp", 18, 18, arrow(neutral, 18));

    out.picture("Pictures/Systems/1024X768/Nebula.bmp", 40, 40,
                [](std::uint32_t x, std::uint32_t y) -> Rgba {
                    return (x / 5 + y / 5) % 2 == 0 ? Rgba{200, 80, 160, 255} : Rgba{60, 20, 80, 255};
                });
    out.picture("Pictures/Systems/800X600/Nebula.bmp", 30, 30,
                [](std::uint32_t x, std::uint32_t) -> Rgba {
                    return x / 5 % 2 == 0 ? Rgba{40, 180, 120, 255} : Rgba{10, 60, 40, 255};
                });
    out.picture("Pictures/Components/Comp_007.bmp", 32, 32, gradient(colourOf(7), kBlack, 32, 32));
}

// The classic window's pictures: frame pieces whose top, middle and bottom
// parts tell apart at a glance, a row grid of thin diagonal lines, a filler
// of bricks and the scenario button's three rows.
void writeDialogPictures(Written& out) {
    out.picture("Pictures/Game/Dialogs/MainParts.bmp", 40, 86, [](std::uint32_t x, std::uint32_t y) -> Rgba {
        bool const edge = x < 3 || x > 9;
        if (y < 57) return edge ? Rgba{90, 120, 200, 255} : Rgba{30, 40, 90, 255};
        if (y >= 60 && y < 80) return edge || (y - 60) % 5 == 0 ? Rgba{70, 100, 170, 255} : Rgba{20, 30, 70, 255};
        return edge ? Rgba{120, 150, 230, 255} : Rgba{40, 50, 110, 255};
    });
    out.picture("Pictures/Game/Dialogs/Rowgrid.bmp", 256, 64, [](std::uint32_t x, std::uint32_t y) -> Rgba {
        return (x + y) % 6 == 0 ? Rgba{60, 80, 140, 255} : kBlack;
    });
    out.picture("Pictures/Game/Screens/1024X768/RightFiller.bmp", 30, 20, [](std::uint32_t x, std::uint32_t y) -> Rgba {
        bool const mortar = y % 10 == 0 || (x + (y / 10) * 15) % 30 == 0;
        return mortar ? Rgba{40, 40, 60, 255} : Rgba{90, 60, 50, 255};
    });
    out.picture("Pictures/Game/Buttons/Close.bmp", 60, 60, [](std::uint32_t x, std::uint32_t y) -> Rgba {
        Rgba const rows[] = {{200, 200, 200, 255}, {255, 255, 120, 255}, {255, 160, 60, 255}};
        // Minimise: a bar along the bottom of the first column.
        if (x < 20) return x >= 4 && x < 16 && y % 20 >= 13 && y % 20 < 16 ? rows[y / 20] : Rgba{30, 30, 30, 255};
        if (x < 40) return kBlack;
        bool const cross = (x - 40 == y % 20) || (59 - x == y % 20);
        return cross ? rows[y / 20] : Rgba{30, 30, 30, 255};
    });
}

// Ink of the glyph that stands for byte `c` in the test fonts at a pixel of
// the program's tiny font (8 rows, capitals on rows 1 to 5): its own glyph
// for printable ASCII, a C with two bars for the euro sign (128), three
// dots on the baseline for the ellipsis (133), a question mark otherwise.
bool tinyInk(std::uint8_t c, std::uint32_t x, std::uint32_t row) {
    if (c == 128) {
        bool const bow = (x == 1 && row >= 2 && row <= 4) || ((row == 1 || row == 5) && x >= 2 && x <= 4);
        return bow || ((row == 2 || row == 4) && x <= 3);
    }
    if (c == 133) return row == 5 && x % 2 == 0 && x < 6;
    vastrel::client::RasterFont const& tiny = vastrel::client::fallbackFont();
    vastrel::client::RasterGlyph const* glyph = tiny.glyph(c >= 32 && c <= 126 ? c : '?');
    if (glyph == nullptr || x >= static_cast<std::uint32_t>(glyph->width) || row >= 8) return false;
    return glyph->pixels[row * glyph->width + x] != 0;
}

std::uint32_t tinyWidth(std::uint8_t c) {
    if (c == 128 || c == 133) return 7;
    vastrel::client::RasterGlyph const* glyph = vastrel::client::fallbackFont().glyph(c >= 32 && c <= 126 ? c : '?');
    return glyph != nullptr ? static_cast<std::uint32_t>(glyph->width) : 4;
}

// Our stand-ins for the classic fonts, characters 32 to 133, all drawn from
// the tiny font: "FutMed.fon" twice its size (13 high, 2 of leading),
// "FutSml.fon" at its size under 2 rows of leading, "FCSTXBTN.FON" twice
// its size and a column bolder (17 high).
void writeFonts(Written& out) {
    using vastrel::test::FontResource;
    auto base = [](std::string face, std::uint16_t height, std::uint16_t ascent, std::uint16_t points) {
        FontResource font;
        font.face = std::move(face);
        font.height = height;
        font.ascent = ascent;
        font.internalLeading = 2;
        font.points = points;
        font.firstChar = 32;
        font.lastChar = 133;
        font.defaultChar = '?' - 32;
        return font;
    };

    FontResource medium = base("Vastrel Test Medium", 13, 12, 10);
    medium.width = [](std::uint8_t c) { return 2 * tinyWidth(c); };
    medium.ink = [](std::uint8_t c, std::uint32_t x, std::uint32_t y) {
        if (y < 2) return false;
        return tinyInk(c, x / 2, y < 12 ? y / 2 : 6);
    };
    out.file("Fonts/FutMed.fon", vastrel::test::fonModule({vastrel::test::fontResource(medium)}));

    FontResource small = base("Vastrel Test Small", 10, 8, 7);
    small.width = [](std::uint8_t c) { return tinyWidth(c); };
    small.ink = [](std::uint8_t c, std::uint32_t x, std::uint32_t y) { return y >= 2 && tinyInk(c, x, y - 2); };
    out.file("Fonts/FutSml.fon", vastrel::test::fonModule({vastrel::test::fontResource(small)}));

    FontResource button = base("Vastrel Test Button", 17, 12, 12);
    button.weight = 700;
    button.width = [](std::uint8_t c) { return 2 * tinyWidth(c) + 1; };
    button.ink = [](std::uint8_t c, std::uint32_t x, std::uint32_t y) {
        if (y < 2 || y > 15) return false;
        std::uint32_t const row = (y - 2) / 2 + 1;
        return tinyInk(c, x / 2, row) || (x > 0 && tinyInk(c, (x - 1) / 2, row));
    };
    out.file("Fonts/FCSTXBTN.FON", vastrel::test::fonModule({vastrel::test::fontResource(button)}));
}

}  // namespace

// A tone the music holds nowhere, so that a test can tell the button from it.
constexpr double kButtonHertz = 1000.0;

bool writeBytes(fs::path const& file, std::vector<std::uint8_t> const& bytes) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
    return out.good();
}

bool copyFixture(fs::path const& fixtures, char const* fixture, fs::path const& to) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::copy_file(fixtures / fixture, to, fs::copy_options::overwrite_existing, error);
    if (error) std::fprintf(stderr, "cannot copy %s: %s\n", fixture, error.message().c_str());
    return !error;
}

// A fifth of a second of the button's tone at half level in both channels.
std::vector<std::uint8_t> buttonWav() {
    constexpr int kRate = 22050;
    std::vector<float> samples;
    for (int i = 0; i < kRate / 5; ++i) {
        auto const value = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979323846 * kButtonHertz * i / kRate));
        samples.push_back(value);
        samples.push_back(value);
    }
    return vastrel::test::audio::floatStereoWav(samples, kRate);
}

// The music entries in place of the sample's "Allow CD Music := False".
bool nameTheMusic(fs::path const& settingsFile) {
    std::ifstream in(settingsFile, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string const off = "Allow CD Music := False\r\n";
    std::size_t const at = text.find(off);
    if (at == std::string::npos) {
        std::fprintf(stderr, "%s has no line \"Allow CD Music := False\"\n", settingsFile.string().c_str());
        return false;
    }
    text.replace(at, off.size(),
                 "Allow CD Music := True\r\n"
                 "Num Intro Songs := 1\r\n"
                 "Intro Song 1 Filename := Intro.ogg\r\n"
                 "Num Background Songs := 2\r\n"
                 "Background Song 1 Filename := Background.mp3\r\n"
                 "Background Song 2 := 3\r\n"
                 "Num Combat Songs := 0\r\n");
    std::ofstream out(settingsFile, std::ios::binary | std::ios::trunc);
    out << text;
    return out.good();
}

bool writeSounds(fs::path const& root, fs::path const& fixtures) {
    namespace audio = vastrel::test::audio;
    bool ok = writeBytes(root / "Sounds" / "button.wav", buttonWav());
    ok = copyFixture(fixtures, audio::kMonoOgg, root / "Sounds" / "New" / "close.ogg") && ok;
    ok = copyFixture(fixtures, audio::kStereoOgg, root / "Music" / "Intro.ogg") && ok;
    ok = copyFixture(fixtures, audio::kStereoMp3, root / "Music" / "Background.mp3") && ok;
    return nameTheMusic(root / "Data" / "Settings.txt") && ok;
}

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: vastrel_make_test_installation DATA_SET OUTPUT STAMP AUDIO_FIXTURES\n");
        return 2;
    }
    fs::path const output = argv[2];
    std::error_code error;
    fs::remove_all(output, error);
    fs::create_directories(output, error);
    // File by file: the standard library's recursive copy of MinGW-w64 fails
    // on the first folder that exists already.
    for (fs::recursive_directory_iterator it(argv[1], error), end; !error && it != end; it.increment(error)) {
        fs::path const to = output / fs::relative(it->path(), argv[1], error);
        if (error) break;
        if (it->is_directory(error)) fs::create_directories(to, error);
        else fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing, error);
    }
    if (error) {
        std::fprintf(stderr, "cannot copy %s to %s: %s\n", argv[1], argv[2], error.message().c_str());
        return 1;
    }
    Written out{output};
    writePictures(out);
    writeCombatTiles(out);
    writeCombatEffects(out);
    writeNamePictures(out);
    writeStellarPictures(out);
    writeDialogPictures(out);
    writeFonts(out);
    if (!out.ok || !writeSounds(output, argv[4])) return 1;
    std::ofstream stamp(argv[3], std::ios::trunc);
    stamp << "made from " << argv[1] << "\n";
    return stamp.good() ? 0 : 1;
}
