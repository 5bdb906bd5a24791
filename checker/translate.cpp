#include "checker/translate.h"

#include <QLocale>
#include <QTranslator>

namespace heartstage::checker {

void UseReportLanguage() {
  // Lives as long as the program: the application keeps a pointer to it.
  static QTranslator translator;
  if (translator.load(QLocale(), QStringLiteral("heartstage-check"), QStringLiteral("_"),
                      QStringLiteral(":/i18n"))) {
    QCoreApplication::installTranslator(&translator);
  }
}

}  // namespace heartstage::checker
