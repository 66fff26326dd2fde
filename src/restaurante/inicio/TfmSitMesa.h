#pragma once

#include <QMainWindow>
#include <functional>

class AbaCaixaRestaurante;
class AbaMesas;
class AbaPedidos;
class AbaSelfService;
class QAction;
class QTabWidget;
class QTimer;

// The restaurant's main window: the banner and four tabs ("Mesas", "Pedidos",
// "Self-Service", "Caixa"), each the contents of its own area, and the six timers through
// which a workstation sees what the others change. A tick does nothing while a dialog is
// open, so the table, order or self-service a dialog was opened for never moves under it
// (each dialog also takes the id it acts on when it opens).
class TfmSitMesa : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmSitMesa(QWidget *parent = nullptr);

    // After the login: audit code 26, the lists and icons read, the "Mesas" tab shown and the
    // timers started.
    void inicia();
    // Entering the "Caixa" tab loads the login's book; the others need nothing.
    void PageControl1Change();

    QTabWidget *PageControl1;
    AbaMesas *TabSheet1;               // "Mesas"
    AbaPedidos *TabSheet3;             // "Pedidos"
    AbaSelfService *TabSheet8;         // "Self-Service"
    AbaCaixaRestaurante *TabSheet2;    // "Caixa"

    QTimer *tmMesa;            // 3 s: table icons
    QTimer *TmPedidos;         // 10 s: order icons
    QTimer *TimerMesa;         // 20 s: table grids
    QTimer *TimerPedido;       // 20 s: order grid
    QTimer *TimerSelfService;  // 20 s: self-service grid
    QTimer *TimerCaixa;        // 20 s: cash rows

    // "Transferir" of the closing window: the current table's lines go to the bill of a guest's
    // open stay chosen in the picker, and the table is freed.
    void btTransfereClick();

    // F3: the search of a table by its card.
    QAction *acPesquisaMesa;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTimer *novoTimer(const char *nome, int intervalo, std::function<void()> tique);
    bool dialogoAberto() const;
    bool m_saidaRegistrada = false;
};

extern TfmSitMesa *fmSitMesa;
