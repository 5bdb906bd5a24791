// The studio's sentences go through Qt Linguist: Studio::tr("...") in any file of the studio, whole sentences
// with %1, %2 for what varies.
#pragma once

#include <QCoreApplication>

namespace heartstage::studio {

struct Studio {
  Q_DECLARE_TR_FUNCTIONS(Studio)
};

}  // namespace heartstage::studio
