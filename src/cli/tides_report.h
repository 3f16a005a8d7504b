// The tides command: the day's tide rows through the same activation and
// reading as the Solunar Effect window, written as text, CSV or JSON.
#pragma once

#include <ostream>
#include <string>

#include "cli/cli.h"
#include "settings/settings_store.h"
#include "tides/tide_reading.h"
#include "tides/tide_request.h"

namespace quillmoor::cli {

struct TidesReport {
  tides::TideRequest request;
  std::string command;  // the command line as one text, empty when not run
  tides::TideDisplay display;

  // Rows read; otherwise the description holds the status or error text.
  int rowCount() const;
  bool hasRows() const { return rowCount() > 0; }
};

// source may be null: the tide program is then missing.
TidesReport ComputeTides(const settings::SettingsStore& store, int year, int month, int day,
                         TideSource* source);

// format: "text", "csv" or "json".
void WriteTides(std::ostream& out, const std::string& format, const TidesReport& report);

}  // namespace quillmoor::cli
