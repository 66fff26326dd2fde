#pragma once

#include "FieldBinding.h"

#include <QDialog>
#include <QVariant>
#include <functional>
#include <optional>

class DataSet;
class EditValor;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Configurações Gerais": the one row of table config, edited in full mode, and the database
// connection kept in HOTEL.INI [BANCO], edited in database mode (only tab "Banco de Dados").
// The data module opens it in database mode when the start-up connection is refused; the
// dialog chooses that mode by itself when HOTEL.INI holds neither a database name nor a host.
class TfmConfig : public QDialog {
    Q_OBJECT
public:
    enum class Modo {
        PeloArquivoIni,  // database mode when HOTEL.INI names no database and no host
        Completo,
        Banco,
    };

    explicit TfmConfig(Modo modo = Modo::PeloArquivoIni, QWidget *parent = nullptr);

    // The connection dialog of the data module (dmzDados->abreDialogoConexao): opens the dialog
    // in database mode and tells whether the connection is open when it has closed.
    static bool abreModoBanco();

    // Asks the user for a city (the lookup dialog); true with the chosen key. Empty: the
    // city button stays disabled.
    std::function<bool(int &idCidade)> pesquisaCidade;

    // Database mode: only the tab "Banco de Dados" (TabSheet1), for the connection in HOTEL.INI.
    bool modoBanco() const { return m_modoBanco; }

    // Handlers of the two buttons.
    void Button3Click();  // "&Confirmar"
    void Button2Click();  // "&Fechar"

    // Handlers of the controls that carry logic.
    void ckPorcentagemClick();
    void dbEngineSDKChange();
    void dbDigitalColabClick();
    void PageControl1Change();
    void ckVipClick();
    void ckverificarClick();
    void Button1Click();
    void SpeedButton4Click();
    void Button5Click();
    void Button4Click();

    // Chooses a file; empty when the user gave up. Tests replace it.
    std::function<QString(const QString &titulo, const QString &filtro)> escolheArquivo;

    // "hh:mm" for a complete hour typed in a "90:00" mask ("9:30" gives "09:30"); an empty
    // text for a blank edit; nothing while the text is no valid hour yet.
    static std::optional<QString> horaDoTexto(const QString &texto);

protected:
    void reject() override;
    void showEvent(QShowEvent *evento) override;

private:
    void montaAbas();
    QWidget *montaConfGerais();
    QWidget *montaImpressao();
    QWidget *montaPortas();
    QWidget *montaEmail();
    QWidget *montaRestaurante();
    QWidget *montaBancoDeDados();

    void abreModoCompleto();
    void preencheCamposBanco();
    void confirmaBanco();
    void confirmaCompleto();
    // Checks 5 and 6 of the confirmation; false (after the message) stops it.
    bool verificaPercentualEBloqueio();
    // Shows the tab that holds the control, then focuses it.
    void foca(QWidget *controle);

    QLineEdit *edicaoTexto(const QString &nome, const QString &campo, FieldBinding::Case caixa = FieldBinding::Case::AsTyped);
    QLineEdit *edicaoInteiro(const QString &nome, const QString &campo);
    QLineEdit *edicaoDecimal(const QString &nome, const QString &campo, int minimoDecimais);
    // The money fields: the shared money edit bound to the settings row.
    EditValor *edicaoValor(const QString &nome, const QString &campo);
    QLineEdit *edicaoHora(const QString &nome, const QString &campo);
    QCheckBox *caixaMarcacao(const QString &nome, const QString &texto, const QString &campo);
    QGroupBox *grupoOpcoes(const QString &nome, const QString &titulo, const QStringList &opcoes,
                           const QString &campo, const QStringList &valores, QButtonGroup **botoes = nullptr);
    QComboBox *listaOpcoes(const QString &nome, const QStringList &opcoes, const QString &campo, const QStringList &valores);
    void mostraLogotipo(const QString &caminho);
    // The hotel's city in the read-only boxes edCidade and edUf.
    void mostraCidade(int idCidade);

    bool m_modoBanco = false;
    DataSet *qyConfig = nullptr;
    DataSet *qyCidade = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *tsConfGerais = nullptr;
    QWidget *tsImpressao = nullptr;
    QWidget *tsPortas = nullptr;
    QWidget *tsEmail = nullptr;
    QWidget *tsRestaurante = nullptr;
    QWidget *TabSheet1 = nullptr;

    QCheckBox *ckPorcentagem = nullptr;
    QLineEdit *edPercentual = nullptr;
    QLineEdit *edBloqueio = nullptr;
    QCheckBox *DBCheckBox6 = nullptr;
    QCheckBox *DBCheckBox10 = nullptr;
    QLineEdit *edLogotipo = nullptr;
    QLabel *Image1 = nullptr;
    QComboBox *dbSeguranca = nullptr;
    QComboBox *dbEngineSDK = nullptr;
    QCheckBox *dbDigitalColab = nullptr;
    QCheckBox *ckverificar = nullptr;
    QLineEdit *edCamiTXT = nullptr;
    QPushButton *Button1 = nullptr;
    QCheckBox *ckVip = nullptr;
    QLineEdit *DBEdit20 = nullptr;
    QButtonGroup *RadioGroup3 = nullptr;
    QLineEdit *edCep = nullptr;
    QLineEdit *edCidade = nullptr;
    QLineEdit *edUf = nullptr;
    QPushButton *Button4 = nullptr;

    QLineEdit *edDatabase = nullptr;
    QLineEdit *edHostName = nullptr;
    QLineEdit *edPassword = nullptr;
    QLineEdit *edUser = nullptr;
    QLineEdit *Ed_Porta = nullptr;
};
