/*
 * Builds the withdrawal dialog: a header, an amount edit, a combo of reasons read from
 * qyTipoSangrias and a free-text explanation. "&Confirma" checks, in order, that the amount can be
 * read, that CaixaOperador accepts it and that the explanation is not blank. It then writes
 * everything through CaixaOperador::LancaSangria and closes with Accepted only when that succeeds.
 * "&Cancelar" rejects without writing anything.
 */
#include "caixa/TfmSangria.h"
#include "Refusal.h"
#include "Sql.h"

#include "dialogos/CabecalhoDialogo.h"
#include "caixa/CaixaOperador.h"
#include "Clock.h"
#include "DataSet.h"
#include "dialogos/EditValor.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every notice of the dialog has the title "AVISO" and a single OK button.
void aviso(const QString &texto, Messages::Icon icone)
{
    Messages::show({texto, QStringLiteral("AVISO"), icone, Messages::Buttons::Ok});
}

} // namespace

TfmSangria::TfmSangria(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSangria"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Sangria"));
    lbDescricao = cabecalho.lbDescricao;

    Ed_Valor = new EditValor(this);
    Ed_Valor->setObjectName(QStringLiteral("Ed_Valor"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DataSet &motivos = *dmzDados->qyTipoSangrias;
    // Closing and opening again reads the reasons anew each time the dialog is built.
    motivos.close();
    motivos.open();
    // One combo item per reason row: the text is motivo and the item data is idmotivo, read back
    // when confirming.
    for (int linha = 0; linha < motivos.recordCount(); ++linha)
        DBLookupComboBox1->addItem(motivos.valueAt(linha, motivos.fieldIndex(QStringLiteral("motivo"))).toString(),
                                   motivos.valueAt(linha, motivos.fieldIndex(QStringLiteral("idmotivo"))));
    // No reason is preselected; with none chosen the id sent is 0.
    DBLookupComboBox1->setCurrentIndex(-1);
    Ed_Motivo = new QPlainTextEdit(this);
    Ed_Motivo->setObjectName(QStringLiteral("Ed_Motivo"));
    // Tab moves focus to the next field instead of typing a tab into the explanation.
    Ed_Motivo->setTabChangesFocus(true);
    Ed_Motivo->setFixedHeight(70);

    auto *campos = new QFormLayout;
    campos->setContentsMargins(16, 12, 16, 8);
    campos->addRow(QStringLiteral("Valor da Sangria"), Ed_Valor);
    campos->addRow(QStringLiteral("Tipo"), DBLookupComboBox1);
    campos->addRow(QStringLiteral("Motivo"), Ed_Motivo);

    Button2 = new QPushButton(QStringLiteral("&Confirma"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Enter in any field triggers Confirma; Cancelar is kept from becoming the default when it
    // gets focus.
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfmSangria::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 6, 8, 8);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(campos);
    janela->addLayout(botoes);
    setMinimumWidth(380);
}

void TfmSangria::proposta(Money valor) { Ed_Valor->setValor(valor); }

void TfmSangria::Button2Click()
{
    // An amount the edit cannot read has been told why; an empty one reads as zero.
    const auto valor = Ed_Valor->leValor();
    // nullopt means the edit could not read the amount; the focus goes back to it.
    if (!valor) {
        Ed_Valor->setFocus();
        return;
    }
    // A non-empty text is CaixaOperador's refusal of the amount, shown as a warning before
    // anything is written.
    if (const QString recusa = CaixaOperador::RecusaValorSangria(*valor); !recusa.isEmpty()) {
        aviso(recusa, Messages::Icon::Warning);
        Ed_Valor->setFocus();
        return;
    }
    const QString motivo = Ed_Motivo->toPlainText().trimmed();
    // Blank or whitespace-only explanations are refused; the text passed on is the untrimmed one
    // typed.
    if (motivo.isEmpty()) {
        aviso(QStringLiteral("Informe O Motivo Da Sangria !!"), Messages::Icon::Warning);
        return;
    }
    const int idMotivo = DBLookupComboBox1->currentIndex() < 0 ? 0 : DBLookupComboBox1->currentData().toInt();
    // The id of the sangrias row written comes back through IdSangria.
    const DatabaseError erro = CaixaOperador::LancaSangria(*valor, idMotivo, Ed_Motivo->toPlainText(), Clock::now(), &IdSangria);
    if (erro.isValid()) {
        // A refusal (no type chosen, the cash's limit) is said as it is; a failure after what failed,
        // or after what is not known yet when the server's answer was lost (the connection dropped,
        // or the wait for a silent server was ended).
        const QString titulo = Sql::isLostUndecided(erro) ? QStringLiteral("Sangria Sem Resposta Do Servidor !!")
                                                          : QStringLiteral("Erro Ao Lançar A Sangria !!");
        // A refusal shows its message alone; any other error shows the title chosen above and the
        // error text on the next line.
        aviso(Refusal::is(erro) ? erro.message : titulo + u'\n' + DataSet::errorText(erro), Messages::Icon::Warning);
        return;
    }
    aviso(QStringLiteral("Sangria Efetuada Com Sucesso !!"), Messages::Icon::Information);
    // Accepting only here is what makes sangriaRecepcao return true just for a written withdrawal.
    accept();
}
