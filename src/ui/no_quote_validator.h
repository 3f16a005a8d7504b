// Texts that go into setting files cannot hold a double quote: the file
// quotes its texts without escaping. Text boxes for such texts refuse the
// character as it is typed or pasted.
#pragma once

#include <QValidator>

class QLineEdit;

namespace quillmoor::ui {

class NoDoubleQuoteValidator final : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// Gives the text box the validator (owned by the box).
void RefuseDoubleQuotes(QLineEdit& box);

}  // namespace quillmoor::ui
