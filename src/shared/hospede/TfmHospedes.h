#pragma once

#include <QDialog>
#include <memory>

class DataSet;
class DataSetNavigator;
class EditValor;
class KeysetWindow;
class PaginaDigitais;
class PaginaFotos;
class PaginaHistorico;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

// The guest registry, shared by the back office (menu, registry mode) and the front desk (its
// guest button, and as the guest picker of walk-in and reservations with btLancaHospede
// shown). Works on the running program's data module.
//
// Picker: the caller shows btLancaHospede; on the result OK the chosen guest is the current
// row of qyHospede, which stays open until the form is freed.
class TfmHospedes : public QDialog {
    Q_OBJECT
public:
    explicit TfmHospedes(QWidget *parent = nullptr);
    ~TfmHospedes() override;

    // Header, name, navigator and buttons
    QLabel *lbDescricao;  // "Hóspedes"
    QLineEdit *edHospede;
    DataSetNavigator *DBNavigator1;
    QPushButton *Button2;         // "&Localizar"
    QPushButton *Button1;         // "&Fechar"
    QPushButton *btLancaHospede;  // "&Lançar hóspede" (picker mode)
    QTabWidget *TabbedNotebook1;

    // 0 "Dados cadastrais"
    QLineEdit *edEndereco, *edCidade, *edUF, *edPais, *edCep, *edEmail, *edTelefone, *edCelular, *edFax, *edDocumento,
        *edTipoDocumento, *edOrgaoExpedidor, *edCpf, *edNascimento, *edNacionalidade, *edFiliacaoPai, *edFiliacaoMae;
    QPushButton *Button3;
    QButtonGroup *rgSexo;
    QLabel *lbDebitoAnterior;
    QTimer *Timer1;

    // 1 "Dados complementares"
    QLineEdit *edEmpresa, *edEnderecoEmpresa, *edCidadeEmpresa, *edUfEmpresa, *edCepEmpresa, *edTelEmpresa, *edCnpj, *edIe,
        *edProfissao, *edAcompanhantes, *edFnrh, *edRegistro, *edCarro, *edPlaca;
    QPushButton *Button9;

    // 2 "Informações"
    QButtonGroup *edMotivo, *edTransporte;
    QLineEdit *edCidadeProced, *edUfProcedencia, *edPaisProced, *edCidadeDestino, *edUfDestino, *edPaisDestino;
    QPushButton *Button7, *Button8;
    QLineEdit *edDesconto, *edDescontoHospedagem, *edUltimaVisita;
    EditValor *edLimiteCredito;
    QCheckBox *edClienteVIP;
    QLabel *lbDigital;

    // 3 "Hospedagens": incidents
    QTableView *DBGrid1;
    QPlainTextEdit *edObservacoes;
    QPushButton *Button5;  // "Adiciona"
    QPushButton *Button6;  // "Exclui"

    // 4 "Histórico", 5 "Registros visuais", 6 "Digitais"
    PaginaHistorico *paginaHistorico;
    PaginaFotos *paginaFotos;
    PaginaDigitais *paginaDigitais;

    DataSet *qyHospede;
    DataSet *qyOcorrencia;

    // Texts of the last city looked up.
    QString Cidade, UF, Pais;
    void BuscaCidade(const QVariant &idCidade);

    // The form's show step: the list, the VIP box, the current guest's pages, page 0.
    void abre();
    int idHospede() const;

    // Handlers
    void Button2Click();  // "&Localizar"
    void Button1Click();  // "&Fechar"
    void btLancaHospedeClick();
    void Button3Click();  // city of residence
    void Button7Click();  // last origin
    void Button8Click();  // next destination
    void Button9Click();  // partner company
    void Button5Click();  // add an incident
    void Button6Click();  // delete the selected incident
    void edClienteVIPClick();
    void limpaProcedencia();
    void limpaDestino();

    // The previous-debt indicator of page 0 (blinks while shown).
    void MostraDebitoAnterior();
    // Stores an incident for the current guest (the dialog's OK); false when nothing was stored.
    bool GravaOcorrencia(const QString &texto);
    // The chosen city goes into the column and the guest is saved at once.
    bool GravaCidade(const QString &campo, int idCidade);
    // Copies the partner company's data into the guest and saves it.
    bool GravaConveniada(int idConveniada);

    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaDadosCadastrais(QWidget *pagina);
    void montaDadosComplementares(QWidget *pagina);
    void montaInformacoes(QWidget *pagina);
    void montaOcorrencias(QWidget *pagina);
    void ligaEventos();
    void carregaHospede();
    void mostraCidades();
    void mostraVip();
    void trocouPagina(int pagina);
    void antesDeExcluir();
    void reabreLista();
    bool escolheCidade(const QString &campo);
    // The birth date box holds a text that is no date (31/02/1980, a half-typed date).
    bool nascimentoInvalido() const;

    std::unique_ptr<KeysetWindow> m_janela;
    bool m_incluindo = false;
    bool m_fechando = false;
    int m_paginaAnterior = 0;
};
