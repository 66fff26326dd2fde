/*
 * A small dialog for entering an amount of money, which the caller sets to one of three modes
 * before showing it. modoQuantia enables the cash-limit check from config. modoSangria fills and
 * shows the withdrawal reasons. modoValores shows the stay fields: advance payment, payment type
 * chosen through a TfmPesquisa lookup, guests, expected departure and notes. An application-wide
 * focusChanged connection runs saiuDe when focus leaves a box, to check the limit, zero an empty
 * advance or check the date. Button2Click runs every check in order and stores Valor only when all
 * pass.
 */
#include "dialogos/TfmPrecDir.h"

#include "caixa/CaixaOperador.h"
#include "dialogos/CabecalhoDialogo.h"
#include "Clock.h"
#include "dialogos/EditValor.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "Sql.h"
#include "dialogos/TfmPesquisa.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The format edPrevSaida shows and prevSaida parses.
const QString formatoData = QStringLiteral("dd/MM/yyyy");
// Compared with the date box's text to tell a box where no date was typed.
const QString mascaraVazia = QStringLiteral("  /  /    ");

QLabel *rotulo(const QString &texto, const char *nome, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}
} // namespace

TfmPrecDir::TfmPrecDir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPrecDir"));
    setWindowTitle(QStringLiteral("Vesquim"));
    // A title bar, system menu and close button, and no other title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Valores"));
    lbDescricao = cabecalho.lbDescricao;

    Label1 = rotulo(QStringLiteral("Abertura do caixa"), "Label1", this);
    lbQuarto = rotulo(QString(), "lbQuarto", this);
    lbQuarto->setVisible(false);
    Label2 = rotulo(QStringLiteral("R$"), "Label2", this);
    Edit1 = new EditValor(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Leaving Edit1 writes the amount with thousands grouped, e.g. "1.234,50".
    Edit1->setAgrupaMilhares(true);
    Label2->setBuddy(Edit1);

    auto *campos = new QGridLayout;
    campos->setContentsMargins(16, 12, 16, 8);
    campos->setHorizontalSpacing(8);
    campos->addWidget(Label1, 0, 0, 1, 2);
    campos->addWidget(lbQuarto, 1, 0, 1, 2);
    campos->addWidget(Label2, 2, 0);
    campos->addWidget(Edit1, 2, 1);
    campos->setColumnStretch(1, 1);

    // The values of a stay: below the rate, hidden unless a caller asks for them.
    pnValores = new QWidget(this);
    pnValores->setObjectName(QStringLiteral("pnValores"));
    pnValores->setVisible(false);
    Label4 = rotulo(QStringLiteral("Pagamento antecipado"), "Label4", pnValores);
    Label5 = rotulo(QStringLiteral("R$"), "Label5", pnValores);
    edentrada = new EditValor(pnValores);
    edentrada->setObjectName(QStringLiteral("edentrada"));
    edentrada->setToolTip(QStringLiteral("Pagamento antecipado"));
    // Starts at "0,00", which Button2Click treats as no advance payment, needing no payment type.
    edentrada->setText(QStringLiteral("0,00"));
    Label5->setBuddy(edentrada);
    Label8 = rotulo(QStringLiteral("Tipo De Pag."), "Label8", pnValores);
    EdTipoPagamento = new QLineEdit(pnValores);
    EdTipoPagamento->setObjectName(QStringLiteral("EdTipoPagamento"));
    EdTipoPagamento->setReadOnly(true);
    // Read-only and disabled: it changes only through BitBtn3's lookup, via escolheFormaPagamento,
    // which also sets IdFormaPagamento.
    EdTipoPagamento->setEnabled(false);
    BitBtn3 = new QPushButton(QStringLiteral("..."), pnValores);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    BitBtn3->setFixedWidth(32);
    Label3 = rotulo(QStringLiteral("Hóspedes no quarto"), "Label3", pnValores);
    edit2 = new QLineEdit(QStringLiteral("1"), pnValores);
    edit2->setObjectName(QStringLiteral("edit2"));
    // Digits and the comma, as in the money boxes; anything else typed is dropped.
    edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edit2));
    Label3->setBuddy(edit2);
    Label6 = rotulo(QStringLiteral("Previsão de Saída"), "Label6", pnValores);
    edPrevSaida = new QLineEdit(pnValores);
    edPrevSaida->setObjectName(QStringLiteral("edPrevSaida"));
    edPrevSaida->setInputMask(QStringLiteral("99/99/9999;_"));
    // The departure defaults to tomorrow.
    edPrevSaida->setText(Clock::today().addDays(1).toString(formatoData));
    Label6->setBuddy(edPrevSaida);
    Label7 = rotulo(QStringLiteral("Observações"), "Label7", pnValores);
    edObs = new QPlainTextEdit(pnValores);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setTabChangesFocus(true);
    edObs->setFixedHeight(60);
    Label7->setBuddy(edObs);

    auto *grade = new QGridLayout(pnValores);
    grade->setContentsMargins(16, 0, 16, 8);
    grade->setHorizontalSpacing(8);
    grade->addWidget(Label4, 0, 0, 1, 3);
    grade->addWidget(Label5, 1, 0);
    grade->addWidget(edentrada, 1, 1, 1, 2);
    grade->addWidget(Label8, 2, 0, 1, 3);
    grade->addWidget(EdTipoPagamento, 3, 0, 1, 2);
    grade->addWidget(BitBtn3, 3, 2);
    grade->addWidget(Label3, 4, 0, 1, 3);
    grade->addWidget(edit2, 5, 0, 1, 3);
    grade->addWidget(Label6, 6, 0, 1, 3);
    grade->addWidget(edPrevSaida, 7, 0, 1, 3);
    grade->addWidget(Label7, 8, 0, 1, 3);
    grade->addWidget(edObs, 9, 0, 1, 3);
    grade->setColumnStretch(1, 1);

    // The withdrawal's reason: hidden unless a withdrawal asks for it.
    pnSangria = new QWidget(this);
    pnSangria->setObjectName(QStringLiteral("pnSangria"));
    pnSangria->setVisible(false);
    cbMotivo = new QComboBox(pnSangria);
    cbMotivo->setObjectName(QStringLiteral("cbMotivo"));
    edMotivo = new QPlainTextEdit(pnSangria);
    edMotivo->setObjectName(QStringLiteral("edMotivo"));
    edMotivo->setTabChangesFocus(true);
    edMotivo->setFixedHeight(70);
    auto *motivos = new QGridLayout(pnSangria);
    motivos->setContentsMargins(16, 0, 16, 8);
    motivos->addWidget(rotulo(QStringLiteral("Tipo"), "lbTipoSangria", pnSangria), 0, 0);
    motivos->addWidget(cbMotivo, 1, 0);
    motivos->addWidget(rotulo(QStringLiteral("Motivo"), "lbMotivoSangria", pnSangria), 2, 0);
    motivos->addWidget(edMotivo, 3, 0);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Button2 = new QPushButton(QStringLiteral("&Confirma"), Panel3);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("&Fechar"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    auto *botoes = new QHBoxLayout(Panel3);
    botoes->setContentsMargins(8, 6, 8, 6);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    connect(Button2, &QPushButton::clicked, this, &TfmPrecDir::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfmPrecDir::Button1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfmPrecDir::BitBtn3Click);
    // focusChanged is application-wide; saiuDe ignores moves that do not land in this dialog. The
    // destructor disconnects it.
    connect(qApp, &QApplication::focusChanged, this, &TfmPrecDir::saiuDe);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(campos);
    janela->addWidget(pnValores);
    janela->addWidget(pnSangria);
    janela->addStretch();
    janela->addWidget(Panel3);
    resize(324, 168);
    setMinimumSize(324, 168);
}

// The children are destroyed after this body: focus moves while they go must not reach a
// dialog that is no longer whole.
TfmPrecDir::~TfmPrecDir() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

// m_limiteCaixa turns on the config limit in dentroDoLimite. exigeDireito makes showEvent lock
// Edit1 when the user lacks the AlteraPreco right.
void TfmPrecDir::modoQuantia(const QString &rotulo, Money proposta, bool exigeDireito)
{
    Label1->setText(rotulo);
    Edit1->setValor(proposta);
    m_exigeDireito = exigeDireito;
    m_limiteCaixa = true;
}

void TfmPrecDir::modoSangria(Money proposta)
{
    Label1->setText(QStringLiteral("Sangria de"));
    Edit1->setValor(proposta);
    cbMotivo->clear();
    // Each item's data is idmotivo and its text is motivo. A failed query leaves the list empty.
    SqlQuery q(ModuloDados::atual()->database(), QStringLiteral("select idmotivo, motivo from motivosangria order by motivo"));
    if (q.exec())
        while (q.next())
            cbMotivo->addItem(q.value(1).toString(), q.value(0));
    // No reason is preselected; idMotivo() stays 0 until one is picked, and Button2Click refuses
    // 0.
    cbMotivo->setCurrentIndex(-1);
    pnSangria->setVisible(true);
    // Resized after the panel appears, so the dialog grows to hold it.
    adjustSize();
}

// 0 when no reason is picked, so the choice can be tested as a number.
int TfmPrecDir::idMotivo() const { return cbMotivo->currentIndex() < 0 ? 0 : cbMotivo->currentData().toInt(); }

QString TfmPrecDir::motivo() const { return edMotivo->toPlainText().trimmed(); }

// Always requires the right to change the rate. lbQuarto stays hidden; a non-empty room name is
// what lets Button2Click call avisoReserva.
void TfmPrecDir::modoValores(Money diaria, const QString &nomeQuarto)
{
    Label1->setText(QStringLiteral("Valor da diária"));
    Edit1->setValor(diaria);
    lbQuarto->setText(nomeQuarto);
    pnValores->setVisible(true);
    m_exigeDireito = true;
    adjustSize();
}

void TfmPrecDir::showEvent(QShowEvent *evento)
{
    // After the caller's settings: the proposed value is changed only with the right.
    if (m_exigeDireito && !evento->spontaneous())
        Edit1->setEnabled(Rotinas::TemDireito(QStringLiteral("AlteraPreco")));
    if (pnValores->isVisible() || pnSangria->isVisible())
        adjustSize();
    QDialog::showEvent(evento);
}

void TfmPrecDir::escolheFormaPagamento(int id, const QString &descricao)
{
    IdFormaPagamento = id;
    EdTipoPagamento->setText(descricao);
}

QDate TfmPrecDir::prevSaida() const
{
    // An incomplete or impossible date, such as day 31 of February, gives an invalid QDate.
    return QDate::fromString(edPrevSaida->text(), formatoData);
}

// toInt reads "2,5" or "" as 0.
int TfmPrecDir::hospedes() const { return edit2->text().toInt(); }

bool TfmPrecDir::dentroDoLimite(Money valor)
{
    if (!m_limiteCaixa)
        return true;
    // Read on each check, so a changed config applies at the next leave or confirm.
    SqlQuery q(ModuloDados::atual()->database(), QStringLiteral("select valormaximocaixa from config"));
    // A failed query is reported and counts as over the limit, so the amount is refused.
    if (!q.execOrReport())
        return false;
    const Money limite = q.next() ? Money::fromVariant(q.value(0)) : Money();
    // With no config row, or a limit of zero or below, there is no limit. With limit 500,00, an
    // amount of 500,00 passes and 600,00 shows the message, puts focus back on Edit1 and returns
    // false.
    if (limite <= Money() || valor <= limite)
        return true;
    Messages::information(QStringLiteral("Valor maior que o permitido para abertura ou reforço do caixa!\r"
                                         "Verifique em configurações gerais no módulo administrativo."));
    Edit1->setFocus();
    return false;
}

void TfmPrecDir::saiuDe(QWidget *antigo, QWidget *novo)
{
    // Only a move to another control of this dialog leaves a box; a message box does not.
    if (!antigo || !novo || novo->window() != this || !isVisible())
        return;
    if (antigo == Edit1 && m_limiteCaixa) {
        // An unreadable amount is not checked here; Button2Click's leValor reports it.
        if (const auto valor = Edit1->valor())
            dentroDoLimite(*valor);
    } else if (antigo == edentrada && edentrada->text().isEmpty()) {
        edentrada->setText(QStringLiteral("0,00"));
    } else if (antigo == edPrevSaida && edPrevSaida->text() != mascaraVazia && edPrevSaida->isEnabled()) {
        saidaValida();
    }
}

bool TfmPrecDir::saidaValida()
{
    const QDate data = prevSaida();
    if (!data.isValid()) {
        const QString digitado = edPrevSaida->text();
        // With no digit typed, the message quotes '' instead of the mask's separators.
        const bool vazia = std::none_of(digitado.begin(), digitado.end(), [](QChar c) { return c.isDigit(); });
        const QString texto = vazia ? QString() : digitado;
        Messages::error(QStringLiteral("'") + texto + QStringLiteral("' não é uma data válida"));
    } else if (data < Clock::today()) {
        Messages::error(QStringLiteral("Data inferior a data de hoje!"), QStringLiteral("Erro"));
    } else {
        return true;
    }
    // Focus goes back to the date box. The message box's own focus moves were already ignored by
    // saiuDe, because it is another window.
    edPrevSaida->setFocus();
    return false;
}

void TfmPrecDir::BitBtn3Click()
{
    TfmPesquisa pesquisa(this);
    // idformapag is selected but hidden, descricao is shown and searched, and the chosen search
    // field is remembered under formapagamento.
    pesquisa.MontaPesquisa(QStringLiteral("idformapag:idformapag:N,descricao:Descrição:S"), QStringLiteral("formapagamento"),
                           QStringLiteral("descricao"));
    // Takes the main window's header, or this dialog's own header when there is no main window.
    pesquisa.lbDescricao->setText(TfmPesquisa::tituloJanelaPrincipal(lbDescricao->text()));
    // Cancelling, or a closed or empty result, keeps the previous payment type.
    if (pesquisa.exec() != QDialog::Accepted || !pesquisa.qyPesquisa->isOpen() || pesquisa.qyPesquisa->isEmpty())
        return;
    escolheFormaPagamento(pesquisa.qyPesquisa->value(QStringLiteral("idformapag")).toInt(),
                          pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString());
}

void TfmPrecDir::Button2Click()
{
    // The module's SaldoCaixa is set to zero on every confirm attempt, before any check, including
    // attempts that fail below.
    if (ModuloDados *dados = ModuloDados::atual())
        dados->SaldoCaixa = Money();
    const auto valor = Edit1->leValor();
    // In order: the amount must be readable (leValor shows why not), not negative, and within the
    // cash limit.
    if (!valor || *valor < Money() || !dentroDoLimite(*valor))
        return;
    // The withdrawal's row needs an amount and its reason.
    if (pnSangria->isVisibleTo(this)) {
        if (const QString recusa = CaixaOperador::RecusaValorSangria(*valor); !recusa.isEmpty()) {
            // The refusal message comes from CaixaOperador; focus goes back to the amount.
            Messages::show({recusa, QStringLiteral("AVISO"), Messages::Icon::Warning, Messages::Buttons::Ok});
            Edit1->setFocus();
            return;
        }
        if (idMotivo() == 0 || motivo().isEmpty()) {
            Messages::information(QStringLiteral("Informe O Tipo E O Motivo Da Sangria !!"));
            return;
        }
    }
    if (pnValores->isVisible()) {
        bool hospedesOk = true;
        // The default "1" is not parsed again. Any other text must convert once trimmed, so "2,5"
        // or "" shows the error.
        if (edit2->text() != QLatin1String("1"))
            edit2->text().trimmed().toInt(&hospedesOk);
        if (!hospedesOk) {
            Messages::error(u'"' + edit2->text() + QStringLiteral("\" não é uma quantidade de pessoas válida"));
            return;
        }
        // Only an advance other than exactly "0,00" must be readable and needs a payment type.
        if (edentrada->text() != QLatin1String("0,00")) {
            if (!edentrada->leValor())
                return;
            if (EdTipoPagamento->text().isEmpty()) {
                Messages::information(QStringLiteral("Escolha O Tipo De Pagamento!"));
                return;
            }
        }
        // Enter in the date box confirms without leaving it: the departure is checked here too.
        if (edPrevSaida->isVisibleTo(this) && edPrevSaida->isEnabled() && !saidaValida())
            return;
        // No date when the box is hidden. avisoReserva runs only for an enabled box with a valid
        // date, a room name and a callback set; a false from it keeps the dialog open.
        const QDate saida = edPrevSaida->isVisibleTo(this) ? prevSaida() : QDate();
        if (edPrevSaida->isEnabled() && saida.isValid() && !lbQuarto->text().isEmpty() && avisoReserva && !avisoReserva(saida))
            return;
    }
    // Valor is written only after every check has passed.
    Valor = *valor;
    accept();
}

// Closing rejects and leaves Valor unchanged.
void TfmPrecDir::Button1Click() { reject(); }
