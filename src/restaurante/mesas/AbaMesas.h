#pragma once

#include "Money.h"
#include "consumo/PainelConta.h"

#include <QString>
#include <QWidget>
#include <functional>

class DataSet;
class EntradaConsumo;

class QAction;
class QLineEdit;
class QPushButton;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableView;
class QVBoxLayout;

// The "Mesas" tab: the tables free and occupied (grids and icons), and the panel of the
// occupied table chosen, with its lines and totals. A table's state is derived from its
// latest occupation (vw_pesquisa_mesa). The polls re-read the lists keeping the user's table
// by its id; the current table lives in the data module (IdMesaAtual, MesaAtual).
class AbaMesas : public QWidget {
    Q_OBJECT
public:
    explicit AbaMesas(QWidget *parent = nullptr);

    // Opens the lists and builds the icons (the window's start).
    void inicia();

    // The 3-second poll: one statement gives the tables and which are occupied; the icons are
    // rebuilt only when that changed.
    void tmMesaTimer();
    // The 20-second poll: both grids read again, the user's table kept.
    void TimerMesaTimer();
    // The tables and the keys of the occupied ones, as the 3-second poll compares them.
    static QString assinaturaMesas();

    // Rebuilds the icon list from the data module's table list.
    void MontaIconesMesas();
    // Shows the table panel with the totals of the occupied grid's current table.
    void AbreMesa();
    // Hides the table panel (the logo panel stands in its place).
    void FechaMesa();
    // Reads both grids again, the occupied one on the table of that id.
    void RefazMesas(int idMesa);
    // The table of that name becomes the current one; when occupied its panel opens.
    void AbrePesquisa(const QString &nomeMesa);

    DataSet *PesquisaMesas;   // occupied tables with their consumption, fee, total and waiter
    DataSet *PesquisaMesas2;  // free tables
    DataSet *qyItensMesa;     // the lines of one occupation (:PidRegMesa)

    QTableView *DBGrid4;      // free tables
    QTableView *GridAbertos;  // occupied tables
    QListWidget *lvMesa;      // icons
    QTabWidget *PageControl2; // "Tabela" / "Icones"
    PainelConta *Panel4;      // the occupied table's panel
    QWidget *Panel7;          // the logo panel
    QLabel *Label2;           // the table's name in the panel
    QLabel *Label15;          // "Mesa Não Ocupada"
    QTableView *DBGrid2;      // the occupation's lines
    QLabel *LbConsMesa;
    QLabel *LbTxGarconMesa;
    QLabel *LbTotalMesa;
    EntradaConsumo *Consumo;  // the group "CONSUMO"
    QLineEdit *EdGarcon;      // the occupation's waiter
    QPushButton *Button9;     // "..." of the waiter
    QPushButton *Button12;    // "Imprimir Itens"
    QPushButton *Button14;    // "Fechar"
    QPushButton *Button15;    // "Cancelar"

    // The occupation the panel shows (0 when none): what its actions act on.
    int idRegMesaAtual() const { return m_idRegMesa; }

    // Asks "Deseja Ocupar A Mesa ??" for a free table and occupies it (audit code 20); true when
    // the table is occupied afterwards (already, or now).
    bool OcupaMesa(const QString &nomeMesa);
    // The panel's actions on the occupation shown.
    void lancaItem(const LancamentoRestaurante::Item &item);
    void CancelarItemClick();
    void Button9Click();
    void Button12Click();
    void Button14Click();
    void Button15Click();

    // The closing window of an account: the occupation's id and its consumption (set by the
    // program once that window exists; until then "Fechar" does nothing).
    std::function<void(int idRegMesa, Money consumo)> abreFechamento;

    // Menus: pmMesa on the occupied grid, PopCancelaItemMesa on the lines.
    QAction *acFecharMesa;     // "Fechar"
    QAction *acCancelarMesa;   // "Cancelar"
    QAction *acCancelarItem;   // "Cancelar Item"

signals:
    // The current table changed (the window refreshes what depends on it).
    void mesaAtualMudou();

private:
    void ocupaSelecionada();
    void selecionaIcone();
    void ocupadaAtualMudou();
    void mostraMesa(int idMesa, const QString &nome, int idRegMesa);
    void escreveTotais();


    QString m_assinatura;
    int m_idRegMesa = 0;
};
