#include "checkout/AbaCheckout.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "UndecidedOperation.h"
#include "checkout/TFFechaConta.h"
#include "inicio/TdmzDados.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

AbaCheckout::AbaCheckout(QWidget *parent) : QWidget(parent)
{
    DBGrid7 = new QTableView(this);
    DBGrid7->setObjectName(QStringLiteral("DBGrid7"));
    DBGrid7->verticalHeader()->hide();
    const QString quarto = dmzDados->DescricaoQuarto.isEmpty() ? QStringLiteral("Quarto") : dmzDados->DescricaoQuarto;
    DataSetModel::attach(DBGrid7, dmzDados->qyOcupado,
                         {{QStringLiteral("nome"), quarto},
                          {QStringLiteral("nome_1"), QStringLiteral("Hóspede")},
                          {QStringLiteral("entrada"), QStringLiteral("Entrada")},
                          {QStringLiteral("prevsaida"), QStringLiteral("Previsão de saída")}});
    DBGrid7->horizontalHeader()->setStretchLastSection(true);
    // Names and dates are read whole, as in the room lists: each rebuild sizes the columns.
    connect(DBGrid7->model(), &QAbstractItemModel::modelReset, DBGrid7, [this] { DBGrid7->resizeColumnsToContents(); });
    DBGrid7->resizeColumnsToContents();
    DBGrid7->installEventFilter(this);
    connect(DBGrid7, &QTableView::doubleClicked, this, &AbaCheckout::btFechaContaClick);

    btFechaConta = new QPushButton(QStringLiteral("&Fechar conta"), this);
    btFechaConta->setObjectName(QStringLiteral("btFechaConta"));
    btFechaConta->setVisible(false);
    connect(btFechaConta, &QPushButton::clicked, this, &AbaCheckout::btFechaContaClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid7);
    layout->addWidget(btFechaConta);
}

void AbaCheckout::btFechaContaClick()
{
    DataSet *ocupado = dmzDados->qyOcupado;
    if (!ocupado->isOpen() || ocupado->isEmpty())
        return;
    // A closing of this tab left without the server's answer, known since: told first, with the
    // open stays read again (a closed one gone), before another check-out opens.
    if (LostCommit::tellIfAnswered(dmzDados->database(), this)) {
        ocupado->refresh();
        return;
    }
    TFFechaConta::abre(ocupado->value(QStringLiteral("codigo")).toInt(), window(), this);
}

bool AbaCheckout::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter, and only Enter, in the grid closes the account of the stay under the cursor.
    if (objeto == DBGrid7 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btFechaContaClick();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
