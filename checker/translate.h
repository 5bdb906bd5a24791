// The report's words in the reader's language. Every sentence of the report is written here in English as
// Check::tr("... %1 ..."), whole, with its variable parts as %1, %2...; translations/ holds the other
// languages (Qt Linguist: `cmake --build --preset dev --target checker_core_lupdate` collects new
// sentences into the .ts files, and the build compiles them into the program).
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>
#include <type_traits>

namespace heartstage::checker {

// The translation context of every sentence of heartstage-check.
struct Check {
  Q_DECLARE_TR_FUNCTIONS(Check)
};

namespace internal {

inline QString Argument(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline QString Argument(const std::string& utf8) {
  return Argument(std::string_view(utf8));
}
inline QString Argument(const char* utf8) {
  return Argument(std::string_view(utf8));
}
inline QString Argument(const QString& text) {
  return text;
}
template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number>>>
QString Argument(Number number) {
  return QString::number(number);
}

}  // namespace internal

// A sentence from Check::tr with %1, %2... replaced by `arguments` (UTF-8 strings, numbers), in one pass, so
// that a "%" inside an argument (a file name, say) is never taken for a place of its own. In UTF-8.
template <typename... Arguments>
std::string Say(const QString& sentence, const Arguments&... arguments) {
  if constexpr (sizeof...(Arguments) == 0) {
    return sentence.toStdString();
  } else {
    return sentence.arg(internal::Argument(arguments)...).toStdString();
  }
}

// Chooses the report's language from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Chinese where the
// reader's language is Chinese, English otherwise. Needs the Qt application to exist.
void UseReportLanguage();

}  // namespace heartstage::checker
