// The tide area's rows and status line, and the reading of the tide
// program's output file into them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillmoor::tides {

// A row's colour: white for high water and slack water, the window's
// light blue (&H00FFC0C0&, red 192, green 192, blue 255) for the others.
enum class RowColour { White, Shaded };

struct TideRow {
  std::string time = " ";    // TimeLabel: "hh:mm"
  std::string height = " ";  // HeightLabel: "1.45m / 4.76ft" or "2.1 knots"
  std::string type = " ";    // TypeLabel: the event letter as read
  RowColour colour = RowColour::White;
  bool visible = true;       // rows 5..8 share the places of rows 1..4
};

struct TideDisplay {
  std::array<TideRow, 8> rows;  // TideRow(1..8) at index 0..7
  std::string caption = "    Height";  // HeightORCurrent
  std::string description;             // WxtideDesc
  bool nextVisible = false;            // CurrentNext

  TideDisplay();
  // Sets all 24 row texts to " ".
  void clearRows();
  // The Next arrow: every label of the eight rows changes visibility.
  void flipPage();
  // The status line holds an error line of the tide program.
  bool showsError() const;
};

// The line begins with "ERROR" in any case.
bool StartsWithError(std::string_view line);

// Reads the output file's text into the display (the description must hold
// "Getting information..." beforehand). A file that cannot be read as
// described stops the reading: rows read so far stay, and the description
// keeps whatever it had reached. Returns true when the whole file was read.
bool ReadTideOutput(std::string_view text, TideDisplay& display);

// "1.45m / 4.76ft": the value as read in its shortest form, then feet.
std::string HeightText(double metres);
// "2.1 knots".
std::string CurrentText(double knots);

// The hint shown over the tide rows.
inline constexpr const char* kTideHintPanel = "Tidal Information";
inline constexpr const char* kTideHint =
    "Tidal Information around the world on any date between 2001 and 2037, provided via "
    "WXTIDE32 by Vardemoss.";
inline constexpr const char* kTideNextPanel = "Next Tidal Information";

}  // namespace quillmoor::tides
