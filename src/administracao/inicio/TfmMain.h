#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class DataSet;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
namespace ImagensMain {
enum class Imagem : int;
}

// The back office's main window: five pictures with flat buttons that open the popup menus
// of every back-office function, the status bar with login, date and time, and the exit.
// The program's entry creates it, runs the login and then calls aplicaDireitos and
// iniciaSessao. Menu items whose form is still to come are present but disabled; the code
// that brings a form attaches its action with ligaItem.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    // Each governed item is visible only when the user's right is exactly "S".
    void aplicaDireitos(DataSet &permissoDoUsuario);
    // After the login: login, date and time in the status bar, the SQL trace of the login and day, the room
    // word in the menus, audit code 1 and the price and fiscal flags of the settings row.
    void iniciaSessao();

    // Attaches the action of a menu item and enables it; false when there is no such item.
    bool ligaItem(const QString &objectName, std::function<void()> acao);
    // A menu item or submenu by its object name (nullptr when there is none).
    QAction *item(const QString &objectName) const;

    // The clock (Timer1, every second): the date and time panels follow the workstation's clock.
    void Timer1Timer();
    // The text of a status bar panel: 0 login, 1 date, 2 time.
    QString painelStatus(int indice) const;

    // "Sair do sistema?" and, on Yes, the orderly end of the program.
    void Sair1Click();
    void Blocodenotas2Click();
    void Calculadora1Click();
    void OnLine1Click();
    void Sobre2Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void criaFace();
    void mostraRelogio();
    void criaMenus();
    void criaMenuCadastros();
    void criaMenuRelatorios();
    void criaMenuConfiguracao();
    void criaMenuUtilitarios();
    void criaMenuContas();
    QMenu *novoMenu(const QString &nome);
    QAction *novoItem(QMenu *menu, const QString &nome, const QString &legenda, const QString &direito = {});
    QMenu *novoSubmenu(QMenu *menu, const QString &nome, const QString &legenda, const QString &direito = {});
    QWidget *novoAtalho(const QString &nomeImagem, const QString &nomeBotao, const QString &legenda, ImagensMain::Imagem imagem,
                        QMenu *menu, QMenu *menuDoBotao);
    void abreMenu(QMenu *menu, QWidget *imagem);
    void atualizaLegendasQuarto();
    bool confirmaSaida();
    // Starts the desktop program that a HOTEL.INI [CONFIG] key names (or the first of the
    // candidates found); a program that cannot be started gives a box naming it.
    void iniciaProgramaExterno(const QString &chave, const QStringList &candidatos);

    QMenu *pmCadastros = nullptr;
    QMenu *pmRelatorios = nullptr;
    QMenu *pmConfiguracao = nullptr;
    QMenu *pmUtilitarios = nullptr;
    QMenu *pmContas = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *paineis[3] = {};
    QTimer *Timer1 = nullptr;
    bool encerrado = false;

    QHash<QString, QPointer<QAction>> itens;
    QHash<QString, QMetaObject::Connection> acoesLigadas;
    QList<QPair<QPointer<QAction>, QString>> itensComDireito;
    QHash<QWidget *, QMenu *> menuDaImagem;
};

extern TfmMain *fmMain;
