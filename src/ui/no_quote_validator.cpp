/*
 * Rejects any text containing a double quote, so the line edit drops the keystroke or paste that
 * would add one.
 */
#include "ui/no_quote_validator.h"

#include <QLineEdit>

namespace quillmoor::ui {

QValidator::State NoDoubleQuoteValidator::validate(QString& input, int& /*position*/) const {
  return input.contains(QLatin1Char('"')) ? Invalid : Acceptable;
}

void RefuseDoubleQuotes(QLineEdit& box) { box.setValidator(new NoDoubleQuoteValidator(&box)); }

}  // namespace quillmoor::ui
