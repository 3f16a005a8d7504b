// Temporary start-up: the month calendar window is not built yet, so the
// program says so instead of showing an empty frame.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Quillmoor"));
  QApplication::setApplicationName(QStringLiteral("Quillmoor"));
  QLabel label(QStringLiteral("Quillmoor\n\nThe month calendar window is still being built."));
  label.setAlignment(Qt::AlignCenter);
  label.setWindowTitle(QStringLiteral("Quillmoor"));
  label.resize(360, 160);
  label.show();
  return QApplication::exec();
}
