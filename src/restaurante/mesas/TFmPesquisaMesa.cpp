/*
 * Reads a table card from a bar-code reader into a hidden field. It looks up the table by its
 * code, occupies it through the "Mesas" tab when free, shows it, and closes the dialog once the
 * table is shown.
 */
#include "mesas/TFmPesquisaMesa.h"

#include "Messages.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "mesas/AbaMesas.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFmPesquisaMesa::TFmPesquisaMesa(AbaMesas *mesas, QWidget *parent) : QDialog(parent), m_mesas(mesas)
{
    setObjectName(QStringLiteral("FmPesquisaMesa"));
    setWindowTitle(QStringLiteral("Pesquisa de Mesas"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(427, 170);

    auto *fundo = new QVBoxLayout(this);
    fundo->setContentsMargins(0, 0, 0, 0);
    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::Box);
    painel->setLineWidth(5);
    fundo->addWidget(painel);
    auto *coluna = new QVBoxLayout(painel);
    auto *rotulo = new QLabel(QStringLiteral("Aguardando Cartão"), painel);
    QFont fonte = rotulo->font();
    fonte.setPointSize(18);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    rotulo->setAlignment(Qt::AlignCenter);
    coluna->addWidget(rotulo, 1);
    Edit1 = new QLineEdit(painel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFrame(false);
    // Drawn in the window's colour: the reader types here, the user sees only the prompt.
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: palette(window); }"));
    coluna->addWidget(Edit1);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFmPesquisaMesa::Edit1Enter);
    // Focus goes to the field at once, so the reader's keystrokes land in it.
    Edit1->setFocus();
}

void TFmPesquisaMesa::Edit1Enter()
{
    // When several tables carry the same code, the one with the lowest idmesa wins.
    SqlQuery q(dmzDados->database(), QStringLiteral("select nome from mesa where codbarras = :PCodigo order by idmesa limit 1"));
    q.bind(QStringLiteral("PCodigo"), Edit1->text());
    // A read that failed is reported as such, never as a card no table carries.
    const bool leu = q.execOrReport();
    const bool achou = leu && q.next();
    const QString nome = achou ? q.value(0).toString() : QString();
    // Cleared on every outcome, before any message, so the next scan starts from an empty field.
    Edit1->clear();
    if (!leu)
        return;
    if (!achou) {
        Messages::warning(QStringLiteral("Mesa Não Encontrada !!"), QStringLiteral("AVISO"));
        return;
    }
    // A declined or failed occupation keeps the dialog open for another card.
    if (!m_mesas->OcupaMesa(nome))
        return;
    m_mesas->AbrePesquisa(nome);
    // The dialog accepts only after the table's panel has been opened.
    accept();
}
