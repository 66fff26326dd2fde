// The lookup dialog (TfmPesquisa) as a script's user answers it.
#pragma once

#include "DialogDriver.h"
#include "MedicaoBench.h"
#include "dialogos/TfmPesquisa.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>

namespace MedicaoBench {

// The next lookup dialog chooses the row whose campo is valor (its first row when no campo is
// given), the beginning of digitado typed first when given, as a user narrows a long list: the
// search from the start, which the column's index serves (the search anywhere in it reads the
// whole table). A row that is not listed stops the run.
inline void escolheNaPesquisa(const QString &digitado = {}, const QString &campo = {}, const QVariant &valor = {})
{
    DialogDriver::whenShown<TfmPesquisa>([digitado, campo, valor](TfmPesquisa *pesquisa) {
        if (!digitado.isEmpty()) {
            pesquisa->CheckBox1->setChecked(false);
            pesquisa->Edit1->setText(digitado);
            pesquisa->Timer1Timer();
        }
        if (!campo.isEmpty() && !pesquisa->qyPesquisa->locate(campo, valor))
            falha(QStringLiteral("a pesquisa de %1 não mostra %2").arg(pesquisa->Tabela, valor.toString()));
        pesquisa->Confirma();
    });
}

} // namespace MedicaoBench
