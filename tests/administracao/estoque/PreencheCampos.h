#pragma once

#include "EdicaoDireta.h"

#include <QComboBox>
#include <gtest/gtest.h>

// What the stock windows' tests do to a list: pick an item (the edits: EdicaoDireta.h).
namespace PreencheCampos {

inline void escolhe(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto);
    ASSERT_GE(i, 0) << qPrintable(texto);
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

} // namespace PreencheCampos
