/*
 * Builds the purge window and turns the user's choices into a single call to
 * ExclusaoMovimentos::exclui. Confirming runs in a fixed order: the login's right, the date read
 * from the masked field, the limit checked against today, at least one ticked kind, and only then
 * the yes/no question. During the purge the buttons are off and a wait cursor shows. After each
 * batch the progress callback rewrites the label and lets the window repaint. At the end the
 * result lists the counts purged and the old rows kept; after a database error it shows the
 * partial counts with the error text.
 */
#include "utilitarios/TfmExclui.h"

#include "Clock.h"
#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ExclusaoMovimentos::Tipo;

TfmExclui::TfmExclui(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmExclui"));
    setWindowTitle(QStringLiteral("Exclusão de movimentos"));
    auto *layout = new QVBoxLayout(this);
    auto *atencao = new QLabel(QStringLiteral("Atenção"), this);
    QFont negrito = atencao->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.4);
    atencao->setFont(negrito);
    atencao->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(atencao);
    layout->addWidget(new QLabel(QStringLiteral("Certifique-se de que não necessitará mais dos dados que irá excluir!"), this));
    layout->addWidget(new QLabel(QStringLiteral("Todos os registros com data menor ou igual a Data Limite serão excluídas."), this));

    auto *linhaData = new QHBoxLayout;
    linhaData->addWidget(new QLabel(QStringLiteral("Data Limite"), this));
    edData = new QLineEdit(this);
    edData->setObjectName(QStringLiteral("edData"));
    // In the mask, 9 takes an optional digit and 0 a required one, so the year must be typed in
    // full; FieldBinding::readDate decides what the typed text means.
    edData->setInputMask(QStringLiteral("99/99/0000;_"));
    // The default is today, which recusaLimite accepts; confirming without editing purges through
    // today.
    edData->setText(Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    edData->setMaximumWidth(110);
    linhaData->addWidget(edData);
    linhaData->addStretch();
    layout->addLayout(linhaData);

    auto *grupo = new QGroupBox(QStringLiteral("Selecione os dados a excluir"), this);
    auto *grade = new QGridLayout(grupo);
    int i = 0;
    for (Tipo tipo : ExclusaoMovimentos::tipos()) {
        auto *caixa = new QCheckBox(ExclusaoMovimentos::legenda(tipo), grupo);
        // The object name carries the enum's integer value, giving each box a fixed name whatever
        // its label says.
        caixa->setObjectName(QStringLiteral("ck%1").arg(int(tipo)));
        // Two columns in tipos() order: index i goes to row i/2 and column i%2, so the third kind
        // (i = 2) sits at row 1, column 0.
        grade->addWidget(caixa, i / 2, i % 2);
        opcoes.insert(tipo, caixa);
        ++i;
    }
    layout->addWidget(grupo);

    lbProgresso = new QLabel(this);
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    layout->addWidget(lbProgresso);

    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btFechar);
    layout->addLayout(botoes);
    connect(btConfirmar, &QPushButton::clicked, this, &TfmExclui::btConfirmarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
}

void TfmExclui::btConfirmarClick()
{
    // Asked before anything else; the purge checks it again itself.
    if (const QString recusa = ExclusaoMovimentos::recusaDireito(dmzDados->LoginAtual); !recusa.isEmpty()) {
        Messages::error(recusa);
        return;
    }
    const std::optional<QDate> limite = FieldBinding::readDate(edData->text());
    // No value at all gives "Data inválida!", while a value that is present but not a valid date
    // asks the user to enter the date.
    if (!limite || !limite->isValid()) {
        Messages::warning(limite ? QStringLiteral("Informe a data limite para exclusão!") : QStringLiteral("Data inválida!"));
        edData->setFocus();
        return;
    }
    // Every refusal comes before the question: a yes is never asked for nothing.
    if (const QString recusa = ExclusaoMovimentos::recusaLimite(*limite, Clock::today()); !recusa.isEmpty()) {
        Messages::warning(recusa);
        edData->setFocus();
        return;
    }
    QVector<Tipo> escolhidos;
    // A QMap iterates in key order, so the chosen kinds reach exclui in Tipo's declared order, not
    // in the order the boxes are laid out.
    for (auto it = opcoes.cbegin(); it != opcoes.cend(); ++it)
        if (it.value()->isChecked())
            escolhidos << it.key();
    if (escolhidos.isEmpty()) {
        Messages::warning(QStringLiteral("É preciso escolher uma das opções a excluir"));
        return;
    }
    if (!Messages::ask(QStringLiteral("Confirma a execução dessa operação?")))
        return;
    ExclusaoMovimentos::Resultado r;
    {
        // Busy until the last batch: the buttons wait, the label counts what went.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        btConfirmar->setEnabled(false);
        btFechar->setEnabled(false);
        // Excluding user input lets the label repaint between batches, while clicks and keys wait
        // until the purge returns.
        const auto avanca = [this](const ExclusaoMovimentos::Excluidos &e) {
            lbProgresso->setText(QStringLiteral("Excluindo %1: %2 registros").arg(ExclusaoMovimentos::legenda(e.tipo)).arg(e.linhas));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        // The purge gets the login again and checks the right itself, and also gets today, so its
        // limit check uses the same day as the one above.
        r = ExclusaoMovimentos::exclui(dmzDados->database(), dmzDados->LoginAtual, *limite, escolhidos, Clock::today(), avanca);
        // Everything is restored before any message box, whatever the outcome.
        lbProgresso->clear();
        btConfirmar->setEnabled(true);
        btFechar->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // A refusal means nothing ran, so there are no counts to show.
    if (!r.recusa.isEmpty()) {
        Messages::warning(r.recusa);
        edData->setFocus();
        return;
    }
    QStringList linhas;
    for (const ExclusaoMovimentos::Excluidos &e : r.excluidos)
        linhas << QStringLiteral("%1: %2").arg(e.descricao).arg(e.linhas);
    // Old rows that stayed, and why: the user must not think they went.
    QStringList mantidos;
    // Only reasons with at least one kept row are listed.
    for (const ExclusaoMovimentos::Excluidos &m : r.mantidos)
        if (m.linhas > 0)
            mantidos << QStringLiteral("%1: %2").arg(m.descricao).arg(m.linhas);
    if (!mantidos.isEmpty())
        linhas << QString() << QStringLiteral("Mantidas com todos os seus lançamentos:") << mantidos;
    if (r.erro.isValid()) {
        // The batches before the failure stay purged: the user is told what went.
        linhas.prepend(QStringLiteral("A exclusão parou. Foram excluídos:"));
        // The purged counts come first, then a blank line, then the database error text.
        Messages::error(linhas.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + DataSet::errorText(r.erro));
        return;
    }
    // Prepended in reverse, so the heading ends up first and a blank line separates it from the
    // counts.
    linhas.prepend(QString());
    linhas.prepend(QStringLiteral("Processo concluído!"));
    Messages::information(linhas.join(QLatin1Char('\n')));
}
