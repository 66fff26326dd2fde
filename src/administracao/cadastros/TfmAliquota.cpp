/*
 * Builds the tax-rate registry on its own DataSet over the aliquota table, ordered by rate, with
 * the rate typed into a comma box bound through CampoDecimal. After every post, the saved rate is
 * turned into text and sent to the fiscal printer named in the ini file. The printer's return is
 * stored in ModuloDados and then checked by Rotinas. The text conversion and the device lookup are
 * static and need no window.
 */
#include "cadastros/TfmAliquota.h"

#include "DataSet.h"
#include "FiscalPrinter.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "cadastros/CampoDecimal.h"
#include "TextWidth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace {
const QString sqlAliquotas = QStringLiteral("select * from aliquota order by aliquota");
const QString campo = QStringLiteral("aliquota");
}

TfmAliquota::TfmAliquota(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Alíquota"), parent)
{
    setObjectName(QStringLiteral("fmAliquota"));
    qyAliquota = new DataSet(ModuloDados::atual()->database(), sqlAliquotas, this);
    // Set before defineConsulta; it fires after each successful post, whether the row is new or
    // changed.
    qyAliquota->afterPost = [this](DataSet &ds) { programaImpressora(ds); };

    edAliquota = new QLineEdit(this);
    edAliquota->setObjectName(QStringLiteral("edAliquota"));
    edAliquota->setToolTip(
        QStringLiteral("Valor da alíquota em porcentagem (valor em 4 dígitos). Exclusivo para impressoras com cupom fiscal"));
    edAliquota->setAlignment(Qt::AlignRight);
    fitWidthTo(edAliquota, QStringLiteral("0000000,00"));
    auto *linha = new QWidget(this);
    auto *layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Informe o valor da alíquota para os produtos:"), linha));
    layout->addWidget(edAliquota);
    layout->addWidget(new QLabel(QStringLiteral("%"), linha));
    layout->addStretch();
    // One row in the body: the prompt, the box and a "%" label.
    adicionaLinha(linha);

    defineConsulta(qyAliquota, sqlAliquotas);
    // Given in positional order: the columns, the table, the search field, the key, the SQL that
    // reloads one row and its parameter.
    defineLocalizar({QStringLiteral("idaliquota:idaliquota:N,aliquota:Alíquota:S"), QStringLiteral("aliquota"),
                     QStringLiteral("aliquota"), QStringLiteral("idaliquota"),
                     QStringLiteral("select * from aliquota where idaliquota = :pidaliquota"), QStringLiteral("pidaliquota")});
    // Leaving the box empty shows the warning.
    exigeAoSair(edAliquota, QStringLiteral("Favor informar alíquota!"));
    abre();
    // Bound after abre, so the box's first display reads the opened query's current row.
    ligaAliquota();
}

QString TfmAliquota::textoAliquota(const QVariant &valor, QChar separadorDecimal)
{
    // "18.50" becomes "18.5" and then "18,5" with the comma; "1800" has no point and keeps its
    // zeros.
    return CampoDecimal::semZerosInuteis(valor.toString().trimmed()).replace(u'.', separadorDecimal);
}

QString TfmAliquota::dispositivoImpressora()
{
    const IniFile *ini = ModuloDados::atual()->ArqIni.get();
    // Without an ini file the device name is empty.
    return ini ? ini->readString(QStringLiteral("CONFIG"), QStringLiteral("ImpressoraFiscal")) : QString();
}

void TfmAliquota::programaImpressora(DataSet &ds)
{
    // The separator is the first character of the default locale's decimal point.
    const QString texto = textoAliquota(ds.value(campo), QLocale().decimalPoint().at(0));
    ModuloDados &dados = *ModuloDados::atual();
    // The printer's return is stored before Rotinas checks it, since the check reads it from
    // ModuloDados.
    dados.RetornoImpressora = FiscalPrinter::paraDispositivo(dispositivoImpressora())->programaAliquota(texto);
    Rotinas::VerificaRetornoImpressora();
}

void TfmAliquota::ligaAliquota()
{
    // The rate is typed with the comma and two decimals at most (the column holds 9,2).
    CampoDecimal::liga(edAliquota, qyAliquota, campo, 7, 2);
}

void TfmAliquota::aposIncluir(DataSet &) { edAliquota->setFocus(); }
