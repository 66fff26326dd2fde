/*
 * A dialog that books several rooms at once for one guest over the same dates. The constructor
 * loads every room into a check list, keeping `Quartos` parallel to the list items by index, and
 * loads the payment forms. Every tick, date or amount change calls `TotalizaCaption`. That method
 * shows each room's share of the advance and the per-room and package totals; for a user without
 * the "AlteraPreco" right it instead shows each room's table rate through `mostraTarifaDaTabela`.
 * `Button1Click` checks the input, asks to open the cash box when there is an advance, and hands
 * one `ReservaMultipla` to `Reservas::GravaReservaMultipla` inside a single transaction.
 */
#include "reservas/TFmMultiReserva.h"

#include "caixa/AberturaCaixa.h"
#include "Clock.h"
#include "DataSet.h"
#include "dialogos/EditValor.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "reservas/Reservas.h"
#include "Sql.h"
#include "dialogos/TfmPesquisa.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {
void aviso(const QString &texto)
{
    // A modal warning box with the "AVISO" title and a single OK button, used for every notice of
    // this dialog.
    Messages::show({texto, QStringLiteral("AVISO"), Messages::Icon::Warning, Messages::Buttons::Ok});
}
} // namespace

TFmMultiReserva::TFmMultiReserva(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmMultiReserva"));
    setWindowTitle(QStringLiteral("Reservas"));
    // Sets the object name and hands the widget back, so that each widget is created, named and
    // stored in one expression.
    auto nomeia = [](auto *w, const char *nome) {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    };
    auto *gQuartos = new QGroupBox(QStringLiteral("Quartos"), this);
    CheckQuartos = nomeia(new QListWidget(gQuartos), "CheckQuartos");
    Button3 = nomeia(new QPushButton(QStringLiteral("Selecionar Todos"), gQuartos), "Button3");
    Button4 = nomeia(new QPushButton(QStringLiteral("Selecionar Nenhum"), gQuartos), "Button4");
    Button5 = nomeia(new QPushButton(QStringLiteral("Selecionar Inverso"), gQuartos), "Button5");
    auto *lQuartos = new QVBoxLayout(gQuartos);
    lQuartos->addWidget(CheckQuartos, 1);
    // Turning auto-default off keeps Enter from triggering the selection buttons; only "Lançar"
    // stays default-capable.
    for (QPushButton *b : {Button3, Button4, Button5}) {
        b->setAutoDefault(false);
        lQuartos->addWidget(b);
    }

    auto *gHospede = new QGroupBox(QStringLiteral("Hospede"), this);
    edHospede = nomeia(new QLineEdit(gHospede), "edHospede");
    edHospede->setReadOnly(true);
    Button6 = nomeia(new QPushButton(QStringLiteral("..."), gHospede), "Button6");
    Button6->setFixedWidth(32);
    Button6->setAutoDefault(false);
    auto *lHospede = new QHBoxLayout(gHospede);
    lHospede->addWidget(edHospede, 1);
    lHospede->addWidget(Button6);

    auto *gData = new QGroupBox(QStringLiteral("Data"), this);
    auto data = [&](const char *nome) {
        auto *d = nomeia(new QDateEdit(gData), nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    DataIni = data("DataIni");
    DataFim = data("DataFim");
    auto *lData = new QFormLayout(gData);
    lData->addRow(QStringLiteral("Inicio"), DataIni);
    lData->addRow(QStringLiteral("Fim"), DataFim);

    auto *gValores = new QGroupBox(QStringLiteral("Valores"), this);
    // The rate starts at 0,00. With a zero rate `totalPorQuarto` gives zero, so the totals show
    // 0,00 until a rate is typed.
    VlHospedagem = nomeia(new EditValor(gValores), "VlHospedagem");
    VlHospedagem->setText(QStringLiteral("0,00"));
    // Only a user who may change prices types the rate; anyone else books each room's table rate.
    m_alteraPreco = Rotinas::TemDireito(QStringLiteral("AlteraPreco"));
    VlHospedagem->setEnabled(m_alteraPreco);
    EdTotal = nomeia(new QLineEdit(gValores), "EdTotal");
    EdTotal->setReadOnly(true);
    // Without the right, both boxes say that the table rate applies. `mostraTarifaDaTabela` fills
    // them, or clears them and leaves this text showing.
    if (!m_alteraPreco)
        for (QLineEdit *e : {static_cast<QLineEdit *>(VlHospedagem), EdTotal})
            e->setPlaceholderText(QStringLiteral("tarifa da tabela de cada quarto"));
    auto *lValores = new QFormLayout(gValores);
    lValores->addRow(QStringLiteral("Valor Da Diaria"), VlHospedagem);
    lValores->addRow(QStringLiteral("Total De Diarias"), EdTotal);
    // Hidden until a ticked room has no table price; it then names that room and the reason.
    LbSemPreco = nomeia(new QLabel(gValores), "LbSemPreco");
    LbSemPreco->setWordWrap(true);
    LbSemPreco->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    LbSemPreco->hide();
    lValores->addRow(LbSemPreco);

    auto *gAdiantamento = new QGroupBox(QStringLiteral("Adiantamento"), this);
    JvDBSearchComboBox1 = nomeia(new QComboBox(gAdiantamento), "JvDBSearchComboBox1");
    VlAdiantamento = nomeia(new EditValor(gAdiantamento), "VlAdiantamento");
    VlAdiantamento->setText(QStringLiteral("0,00"));
    auto *lAdiantamento = new QFormLayout(gAdiantamento);
    lAdiantamento->addRow(QStringLiteral("Tipo De Pagamento"), JvDBSearchComboBox1);
    lAdiantamento->addRow(QStringLiteral("Valor Do Adiantamento"), VlAdiantamento);

    auto *gEstatisticas = new QGroupBox(QStringLiteral("Estatisticas"), this);
    LbPacote = nomeia(new QLabel(gEstatisticas), "LbPacote");
    LbAdiantamento = nomeia(new QLabel(gEstatisticas), "LbAdiantamento");
    auto *lEstatisticas = new QFormLayout(gEstatisticas);
    lEstatisticas->addRow(QStringLiteral("Valor Do Pacote"), LbPacote);
    lEstatisticas->addRow(QStringLiteral("Valor Pacela Adiantamento"), LbAdiantamento);

    auto *gObs = new QGroupBox(QStringLiteral("Observação"), this);
    Memo1 = nomeia(new QPlainTextEdit(gObs), "Memo1");
    Memo1->setMaximumHeight(60);
    (new QVBoxLayout(gObs))->addWidget(Memo1);

    Button1 = nomeia(new QPushButton(QStringLiteral("Lançar"), this), "Button1");
    Button2 = nomeia(new QPushButton(QStringLiteral("Cancelar"), this), "Button2");
    Button2->setAutoDefault(false);

    auto *direita = new QVBoxLayout;
    for (QGroupBox *g : {gHospede, gData, gValores, gAdiantamento, gEstatisticas, gObs})
        direita->addWidget(g);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    direita->addLayout(botoes);
    auto *janela = new QHBoxLayout(this);
    janela->addWidget(gQuartos, 2);
    janela->addLayout(direita, 3);
    resize(720, 600);

    const QDate hoje = Clock::today();
    DataIni->setDate(hoje);
    DataFim->setDate(hoje.addDays(7));

    // Rooms are read in name order, and each item's key is appended to `Quartos` in the same pass,
    // so item i of `CheckQuartos` always has its key at `Quartos.at(i)`. If the read fails, the
    // list stays empty and `showEvent` closes the dialog.
    SqlQuery quartos(ModuloDados::atual()->database(), QStringLiteral("select idquarto, nome from quarto order by nome"));
    if (quartos.execOrReport())
        while (quartos.next()) {
            auto *item = new QListWidgetItem(quartos.value(1).toString(), CheckQuartos);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // The key is read from column 0, while the item shows column 1, the room's name.
            Quartos << quartos.value(0).toInt();
        }
    SqlQuery formas(ModuloDados::atual()->database(), QStringLiteral("select idformapag, descricao from formapagamento order by descricao"));
    if (formas.execOrReport())
        while (formas.next())
            JvDBSearchComboBox1->addItem(formas.value(1).toString(), formas.value(0));
    // The first computation runs before any signal is connected, so the labels start filled.
    TotalizaCaption();

    connect(Button3, &QPushButton::clicked, this, [this] { marca(0); });
    connect(Button4, &QPushButton::clicked, this, [this] { marca(1); });
    connect(Button5, &QPushButton::clicked, this, [this] { marca(2); });
    // Ticking a room emits `itemChanged`, so the totals follow each tick. `marca` also recomputes
    // once after changing every item.
    connect(CheckQuartos, &QListWidget::itemChanged, this, &TFmMultiReserva::TotalizaCaption);
    connect(DataIni, &QDateEdit::dateChanged, this, &TFmMultiReserva::TotalizaCaption);
    connect(DataFim, &QDateEdit::dateChanged, this, &TFmMultiReserva::TotalizaCaption);
    connect(VlHospedagem, &QLineEdit::textChanged, this, &TFmMultiReserva::TotalizaCaption);
    connect(VlAdiantamento, &QLineEdit::textChanged, this, &TFmMultiReserva::TotalizaCaption);
    connect(Button6, &QPushButton::clicked, this, &TFmMultiReserva::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TFmMultiReserva::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFmMultiReserva::abre(QWidget *pai)
{
    TFmMultiReserva dialogo(pai);
    dialogo.exec();
}

void TFmMultiReserva::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // With no room loaded (none registered, or the read failed), the notice and `reject` are
    // queued with a zero-delay timer. They run once `showEvent` has returned and the event loop of
    // `exec` is running, so the dialog closes right after it shows.
    if (Quartos.isEmpty())
        QTimer::singleShot(0, this, [this] {
            aviso(QStringLiteral("Cadastre Ao Menos 1 Quarto !!"));
            reject();
        });
}

// Counts the checked items; `TotalizaCaption` and `Button1Click` use this as the number of rooms
// to book.
int TFmMultiReserva::ContaQuartos() const
{
    int n = 0;
    for (int i = 0; i < CheckQuartos->count(); ++i)
        n += CheckQuartos->item(i)->checkState() == Qt::Checked;
    return n;
}

// Mode 0 checks every item, mode 1 unchecks every item (neither condition holds), and mode 2 flips
// each item's current state.
void TFmMultiReserva::marca(int modo)
{
    for (int i = 0; i < CheckQuartos->count(); ++i) {
        QListWidgetItem *item = CheckQuartos->item(i);
        const bool marcado = modo == 0 || (modo == 2 && item->checkState() != Qt::Checked);
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    TotalizaCaption();
}

// Rate times nights, in centavos. For example, a rate of 150,00 from 12/03 to 15/03 is 15000 × 3 =
// 45000 centavos, shown as 450,00. A departure before the arrival, or a zero or unreadable rate,
// gives zero.
Money TFmMultiReserva::totalPorQuarto() const
{
    const Money diaria = VlHospedagem->valor().value_or(Money());
    if (DataFim->date() < DataIni->date() || diaria == Money())
        return Money();
    return Money::fromCents(diaria.cents() * Reservas::Diarias(DataIni->date(), DataFim->date()));
}

void TFmMultiReserva::TotalizaCaption()
{
    const int r = ContaQuartos();
    const Money adiantamento = VlAdiantamento->valor().value_or(Money());
    // The advance is split over the ticked rooms and only the first share is shown. For example,
    // 100,00 over 3 rooms gives 33,33, 33,33 and 33,34, and the label shows 33,33. An empty list
    // shows 0,00.
    const QList<Money> parcelas = Reservas::DivideEmParcelas(adiantamento, r);
    LbAdiantamento->setText((parcelas.isEmpty() ? Money() : parcelas.first()).toCurrencyText());
    // Without the right, the typed rate is not used and every box comes from each room's table.
    if (!m_alteraPreco) {
        mostraTarifaDaTabela();
        return;
    }
    EdTotal->setText(totalPorQuarto().toCurrencyText());
    // The package is the per-room total times the number of ticked rooms. For example, 450,00 × 4
    // rooms is 1.800,00.
    LbPacote->setText(Money::fromCents(totalPorQuarto().cents() * r).toCurrencyText());
}

// What GravaReservaMultipla stores for a user who may not change prices: each ticked room at its
// table rate for the dates. The rate box shows it when every ticked room has the same one; the
// package adds each room's total. A missing price is named (the booking refuses it), never 0,00.
void TFmMultiReserva::mostraTarifaDaTabela()
{
    // Blocks the rate box's signals so that clearing it and setting the common rate do not emit
    // `textChanged`. That signal is connected to `TotalizaCaption`, which would call this method
    // again while it is still running.
    const QSignalBlocker semRecalculo(VlHospedagem);
    VlHospedagem->clear();
    EdTotal->setText(Money().toCurrencyText());
    LbPacote->setText(Money().toCurrencyText());
    LbSemPreco->hide();
    // With the departure before the arrival, the boxes stay at zero and no room is priced.
    if (DataFim->date() < DataIni->date())
        return;
    std::optional<Reservas::ValorReserva> comum;
    bool iguais = true;
    Money pacote;
    for (int i = 0; i < CheckQuartos->count(); ++i) {
        if (CheckQuartos->item(i)->checkState() != Qt::Checked)
            continue;
        QString semPreco;
        const std::optional<Reservas::ValorReserva> v =
            Reservas::CalculaValorReserva(Quartos.at(i), DataIni->date(), DataFim->date(), &semPreco);
        // The first room without a price stops the loop. Both totals show the missing-price text,
        // and the label names that room together with the reason `CalculaValorReserva` filled in,
        // or a generic one.
        if (!v) {
            EdTotal->setText(QStringLiteral("sem preço na tabela"));
            LbPacote->setText(EdTotal->text());
            LbSemPreco->setText(Reservas::PalavraQuarto() + QLatin1Char(' ') + CheckQuartos->item(i)->text() + QStringLiteral(": ")
                                + (semPreco.isEmpty() ? QStringLiteral("o preço da tabela não pôde ser lido.") : semPreco));
            LbSemPreco->show();
            return;
        }
        // `iguais` stays true only while every ticked room has the first room's daily rate. For
        // example, rates of 200,00 and 200,00 fill the rate box; 200,00 and 180,00 leave it empty
        // and clear the per-room total. Both cases add 400,00 or 380,00 to the package.
        iguais = iguais && (!comum || comum->diaria == v->diaria);
        if (!comum)
            comum = v;
        pacote += v->total;
    }
    // With no room ticked, `comum` stays empty and only the zeros written above remain.
    if (comum && iguais) {
        VlHospedagem->setValor(comum->diaria);
        EdTotal->setText(comum->total.toCurrencyText());
    } else if (comum) {
        EdTotal->clear();
    }
    LbPacote->setText(pacote.toCurrencyText());
}

// Keeps the key that `Button1Click` stores and shows the name; the key stays 0 until a guest is
// chosen.
void TFmMultiReserva::defineHospede(int idHospede, const QString &nome)
{
    IdHospede = idHospede;
    edHospede->setText(nome);
}

void TFmMultiReserva::Button6Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idhospede:Código:S,nome:Nome:S"), QStringLiteral("hospede"), QStringLiteral("nome,idhospede"));
    pesquisa.lbDescricao->setText(QStringLiteral("Hospede"));
    // Only an accepted lookup changes the guest; cancelling it keeps the previous one.
    if (pesquisa.exec() == QDialog::Accepted)
        defineHospede(pesquisa.qyPesquisa->value(QStringLiteral("idhospede")).toInt(),
                      pesquisa.qyPesquisa->value(QStringLiteral("nome")).toString());
}

void TFmMultiReserva::Button1Click()
{
    if (ContaQuartos() == 0) {
        aviso(QStringLiteral("Selecione O Quarto Para A Operação !!"));
        return;
    }
    // Requires at least one night, with the departure strictly after the arrival. A same-day
    // period is refused here, even though `Reservas::Diarias` would count it as one night.
    if (DataFim->date() <= DataIni->date()) {
        aviso(QStringLiteral("Data Inicial Maior Que A Data Final !!"));
        return;
    }
    const auto adiantamento = VlAdiantamento->leValor();
    const auto diaria = VlHospedagem->leValor();
    // If either box does not read as an amount, nothing is booked.
    if (!adiantamento || !diaria)
        return;
    Reservas::ReservaMultipla r;
    // Only the ticked items are sent, each with its key taken from `Quartos` at the same index and
    // its displayed name.
    for (int i = 0; i < CheckQuartos->count(); ++i)
        if (CheckQuartos->item(i)->checkState() == Qt::Checked)
            r.quartos << Reservas::QuartoEscolhido{Quartos.at(i), CheckQuartos->item(i)->text()};
    r.idHospede = IdHospede;
    r.chegada = DataIni->date();
    r.saida = DataFim->date();
    r.diaria = *diaria;
    // The per-room total is taken from the typed rate, the same figure `EdTotal` shows for a user
    // with the right.
    r.totalPorQuarto = totalPorQuarto();
    r.obs = Memo1->toPlainText();
    r.adiantamento = *adiantamento;
    r.idFormaPag = JvDBSearchComboBox1->currentData().toInt();

    std::optional<Money> abertura;
    // The cash box question is asked only for a nonzero advance with a chosen guest; declining it
    // books nothing. `abertura` carries any opening amount into the writer.
    if (r.adiantamento != Money() && IdHospede != 0 &&
        !PerguntaAberturaCaixa(this, abertura,
                               QStringLiteral("É preciso abrir o caixa antes para lançar o pagamento antecipado do hóspede.\r"
                                              "Deseja abrir o caixa agora?")))
        return;
    const QDateTime agora = Clock::now();
    // All rooms are written in one transaction. A refusal or a failure rolls every room back, and
    // `MostraFalha` shows it.
    const DatabaseError erro = Transaction::run(ModuloDados::atual()->database(),
                                                [&] { return Reservas::GravaReservaMultipla(r, abertura, agora); });
    if (erro.isValid()) {
        Reservas::MostraFalha(erro);
        return;
    }
    aviso(QStringLiteral("Reservas Lançadas Com Sucesso !!"));
    accept();
}
