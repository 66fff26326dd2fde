#pragma once

#include "Money.h"

#include <QDate>
#include <QDialog>

class EditValor;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The reservation dialog: books one room for one guest over a period (ModoReserva 2), or
// shows an existing reservation (ModoReserva 1) to confirm its deposit, change its guest,
// cancel it or move it. Everything it does is stored before it closes; openers rebuild their
// lists afterwards.
class TfmCadastraReserva : public QDialog {
    Q_OBJECT
public:
    explicit TfmCadastraReserva(QWidget *parent = nullptr);

    // Entry points: a new reservation of the room (0: chosen in the dialog) from the day, and
    // an existing live reservation (false when it is cancelled or gone: nothing is shown).
    static void abreNovaReserva(QWidget *pai, int idQuarto, const QDate &chegada);
    static bool abreReserva(QWidget *pai, int idReserva);

    // The set-up the entry points do, for callers that show the dialog themselves.
    void preparaNova(int idQuarto, const QDate &chegada);
    bool preparaExistente(int idReserva);

    int ModoReserva = 2;
    int IdReserva = 0;
    int IdAdiantamento = 0;
    int IdQuarto = 0;
    int IdHospede = 0;
    int IdFormaPag = 0;
    int IdCartao = 0;
    Percentual PercentualCartao;
    int Diarias = 1;

    QLabel *lbDescricao;
    QLineEdit *edHospede;
    QPushButton *BitBtn1;  // guest
    QLabel *lbQuarto;
    QLineEdit *edQuarto;
    QPushButton *BitBtn2;  // room
    QLineEdit *Mask_Inicio;
    QLineEdit *Mask_Fim;
    QLabel *DSInicio;
    QLabel *DSFinal;
    QLineEdit *edData;
    QLineEdit *edCadastrante;
    EditValor *edDiaria;
    QLineEdit *edTotal;
    EditValor *edEntrada;
    QLineEdit *EdMeioPagamento;
    QPushButton *BitBtn3;  // payment form
    QLabel *Label14;
    QLineEdit *Edit1;      // card brand
    QPushButton *BitBtn4;  // card
    QLineEdit *edFoneRes;
    QLineEdit *edFoneCom;
    QLineEdit *edFoneCel;
    QPlainTextEdit *edOBS;
    QPushButton *Button1;  // "&Fechar"
    QPushButton *Button2;  // "&Confirma"
    QPushButton *btCancelar;
    QPushButton *btTransferir;

    // Weekday names of the two days (an invalid date blanks its label).
    void MostraDiaSemana(const QDate &chegada, const QDate &saida);
    // Daily rate and total for the dates; a daily rate already shown is kept. False when a price
    // could not be read (the boxes are left empty, the error shown).
    bool CalculaValorReserva();

    // Handlers
    void BitBtn1Click();
    void BitBtn2Click();
    void Mask_FimExit();
    void edDiariaExit();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button2Click();
    void Button1Click();
    void btCancelarClick();
    void btTransferirClick();

    // What the guest and room choices set (the pickers call these).
    void defineHospede(int idHospede);
    void defineQuarto(int idQuarto);
    void defineFormaPagamento(int idFormaPag, const QString &descricao);
    void defineCartao(int idCartao, const QString &bandeira, Percentual percentual);

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void montaTela();
    void mostraModo();
    void gravaTelefone(QLineEdit *edit, const char *coluna);
    bool datasValidas(QDate &chegada, QDate &saida);
    bool confirmaNova(const QDate &chegada, const QDate &saida);
    bool confirmaExistente();
    void mudaDatas(bool paraOutroQuarto);

    QString m_tipo;            // of the reservation shown (mode 1)
    QString m_obsOriginal;
    QDate m_saidaOriginal;
    Money m_combinado;
    bool m_diariaDefinida = false;
    // The user may change prices: a rate shown (typed) stays when the dates change; for anyone
    // else the table's rate for the dates is shown again.
    bool m_alteraPreco = false;
};
