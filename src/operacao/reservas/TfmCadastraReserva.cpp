/*
 * A dialog for a single room reservation, working either on a new one (`ModoReserva` 2) or on a
 * live existing one (`ModoReserva` 1) loaded with its advance. `mostraModo` enables the fields for
 * the mode and type: a new booking takes room, departure, rate, advance and phones; a
 * pre-reservation ("P") can get its deposit and notes confirmed; a confirmed one ("R") can be
 * cancelled or transferred. Choosing a room or finishing the departure goes through
 * `CalculaValorReserva`, which either proposes the table rate or keeps a typed one. "&Confirma"
 * runs shared checks and then `confirmaNova` or `confirmaExistente`; each of these, like cancel
 * and transfer, writes through a `Reservas` writer inside one transaction.
 */
#include "reservas/TfmCadastraReserva.h"

#include "caixa/AberturaCaixa.h"
#include "dialogos/CabecalhoDialogo.h"
#include "checkout/CalculoCheckout.h"
#include "Clock.h"
#include "DataSet.h"
#include "reservas/DatasReserva.h"
#include "quartos/DiariaTabela.h"
#include "dialogos/EditValor.h"
#include "hospede/MascarasTelefone.h"
#include "MaskedFieldBinding.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "reservas/Reservas.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "Sql.h"
#include "reservas/TfmConbReserva.h"
#include "hospede/TfmHospedes.h"
#include "quartos/TfmListQuarto.h"
#include "dialogos/TfmPesquisa.h"
#include "reservas/TfmTransfReserva.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
QSqlDatabase db() { return ModuloDados::atual()->database(); }
// The house's word for a room, used in labels and messages.
QString palavra() { return Reservas::PalavraQuarto(); }

QPushButton *botaoBusca(QWidget *pai, const QString &nome)
{
    auto *b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(nome);
    b->setFixedWidth(32);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *edit(QWidget *pai, const QString &nome, bool somenteLeitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(somenteLeitura);
    return e;
}
} // namespace

TfmCadastraReserva::TfmCadastraReserva(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCadastraReserva"));
    setWindowTitle(QStringLiteral("Vesquim"));
    montaTela();
    // Labels the room field with the house's word, in lowercase.
    lbQuarto->setText(QStringLiteral("Número do ") + palavra().toLower());
}

void TfmCadastraReserva::montaTela()
{
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Reservas"));
    lbDescricao = cabecalho.lbDescricao;

    edHospede = edit(this, QStringLiteral("edHospede"), true);
    BitBtn1 = botaoBusca(this, QStringLiteral("BitBtn1"));
    lbQuarto = new QLabel(this);
    lbQuarto->setObjectName(QStringLiteral("lbQuarto"));
    edQuarto = edit(this, QStringLiteral("edQuarto"), true);
    BitBtn2 = botaoBusca(this, QStringLiteral("BitBtn2"));
    Mask_Inicio = DatasReserva::novaData(this, QStringLiteral("Mask_Inicio"));
    // The arrival comes from the caller or from the stored reservation and is never typed here;
    // only the departure is edited.
    Mask_Inicio->setReadOnly(true);
    Mask_Fim = DatasReserva::novaData(this, QStringLiteral("Mask_Fim"));
    auto diaSemana = [this](const QString &nome) {
        auto *l = new QLabel(this);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setMinimumWidth(110);
        return l;
    };
    DSInicio = diaSemana(QStringLiteral("DSInicio"));
    DSFinal = diaSemana(QStringLiteral("DSFinal"));
    edData = edit(this, QStringLiteral("edData"), true);
    edCadastrante = edit(this, QStringLiteral("edCadastrante"), true);
    edDiaria = new EditValor(this);
    edDiaria->setObjectName(QStringLiteral("edDiaria"));
    edDiaria->setMostraReais(true);
    edTotal = edit(this, QStringLiteral("edTotal"), true);
    edEntrada = new EditValor(this);
    edEntrada->setObjectName(QStringLiteral("edEntrada"));
    edEntrada->setText(QStringLiteral("0,00"));
    EdMeioPagamento = edit(this, QStringLiteral("EdMeioPagamento"), true);
    BitBtn3 = botaoBusca(this, QStringLiteral("BitBtn3"));
    Label14 = new QLabel(QStringLiteral("Cartão"), this);
    Label14->setObjectName(QStringLiteral("Label14"));
    Edit1 = edit(this, QStringLiteral("Edit1"), true);
    BitBtn4 = botaoBusca(this, QStringLiteral("BitBtn4"));
    // The card row stays hidden until a payment form whose description counts as a card is chosen
    // (see `defineFormaPagamento`).
    for (QWidget *w : {static_cast<QWidget *>(Label14), static_cast<QWidget *>(Edit1), static_cast<QWidget *>(BitBtn4)})
        w->setVisible(false);
    // The guest's phones with the registry's masks, so that a stored number shows whole; one
    // the mask would rewrite shows as stored, without it, until the person empties the edit.
    auto fone = [this](const QString &nome, const QString &mascara) {
        QLineEdit *e = edit(this, nome);
        e->setInputMask(mascara);
        MaskedFieldBinding::maskWhenTypedAnew(e, mascara);
        return e;
    };
    edFoneRes = fone(QStringLiteral("edFoneRes"), MascarasTelefone::fixo);
    edFoneCom = edit(this, QStringLiteral("edFoneCom"));
    edFoneCom->setMaxLength(20);  // hospede.telempresa
    edFoneCel = fone(QStringLiteral("edFoneCel"), MascarasTelefone::celular);
    edOBS = new QPlainTextEdit(this);
    edOBS->setObjectName(QStringLiteral("edOBS"));
    edOBS->setMaximumHeight(70);

    // Four columns, with labels in columns 0 and 2 and fields in columns 1 and 3. Only the field
    // columns stretch.
    auto *g = new QGridLayout;
    g->setContentsMargins(12, 10, 12, 6);
    auto linha = [](std::initializer_list<QWidget *> ws) {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget *w : ws)
            h->addWidget(w);
        return h;
    };
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Hóspede"), this), r, 0);
    g->addLayout(linha({edHospede, BitBtn1}), r++, 1, 1, 3);
    g->addWidget(lbQuarto, r, 0);
    g->addLayout(linha({edQuarto, BitBtn2}), r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Chegada"), this), r, 0);
    g->addWidget(Mask_Inicio, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Saída"), this), r, 2);
    g->addWidget(Mask_Fim, r++, 3);
    g->addWidget(DSInicio, r, 1);
    g->addWidget(DSFinal, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Data da reserva"), this), r, 0);
    g->addWidget(edData, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Cadastrante"), this), r, 2);
    g->addWidget(edCadastrante, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Diária"), this), r, 0);
    g->addWidget(edDiaria, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Total"), this), r, 2);
    g->addWidget(edTotal, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Adiantamento"), this), r, 0);
    g->addWidget(edEntrada, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Pagamento"), this), r, 2);
    g->addLayout(linha({EdMeioPagamento, BitBtn3}), r++, 3);
    g->addWidget(Label14, r, 2);
    g->addLayout(linha({Edit1, BitBtn4}), r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Telefone"), this), r, 0);
    g->addWidget(edFoneRes, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Comercial"), this), r, 2);
    g->addWidget(edFoneCom, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Celular"), this), r, 0);
    g->addWidget(edFoneCel, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Observação"), this), r, 0, Qt::AlignTop);
    g->addWidget(edOBS, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto *painel = new QFrame(this);
    painel->setFrameShape(QFrame::StyledPanel);
    auto botao = [painel](const QString &nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, painel);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    Button2 = botao(QStringLiteral("Button2"), QStringLiteral("&Confirma"));
    btCancelar = botao(QStringLiteral("btCancelar"), QStringLiteral("C&ancela"));
    btTransferir = botao(QStringLiteral("btTransferir"), QStringLiteral("&Transferir"));
    Button1 = botao(QStringLiteral("Button1"), QStringLiteral("&Fechar"));
    auto *botoes = new QHBoxLayout(painel);
    botoes->setContentsMargins(8, 6, 8, 6);
    botoes->addWidget(btCancelar);
    botoes->addWidget(btTransferir);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(g);
    janela->addStretch();
    janela->addWidget(painel);
    setMinimumWidth(560);

    connect(BitBtn1, &QPushButton::clicked, this, &TfmCadastraReserva::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfmCadastraReserva::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfmCadastraReserva::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfmCadastraReserva::BitBtn4Click);
    // The departure is checked both on `editingFinished` and, through the event filter, on a
    // focus-out with unacceptable input. Either path ends in `Mask_FimExit`.
    connect(Mask_Fim, &QLineEdit::editingFinished, this, &TfmCadastraReserva::Mask_FimExit);
    Mask_Fim->installEventFilter(this);
    connect(edDiaria, &QLineEdit::editingFinished, this, &TfmCadastraReserva::edDiariaExit);
    connect(Button2, &QPushButton::clicked, this, &TfmCadastraReserva::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfmCadastraReserva::Button1Click);
    connect(btCancelar, &QPushButton::clicked, this, &TfmCadastraReserva::btCancelarClick);
    connect(btTransferir, &QPushButton::clicked, this, &TfmCadastraReserva::btTransferirClick);
    // Each phone edit is written to its own guest column when it is left; `gravaTelefone` decides
    // whether anything is written at all.
    connect(edFoneRes, &QLineEdit::editingFinished, this, [this] { gravaTelefone(edFoneRes, "telefone"); });
    connect(edFoneCom, &QLineEdit::editingFinished, this, [this] { gravaTelefone(edFoneCom, "telempresa"); });
    connect(edFoneCel, &QLineEdit::editingFinished, this, [this] { gravaTelefone(edFoneCel, "celular"); });
}

// --- opening -----------------------------------------------------------------------------------

void TfmCadastraReserva::abreNovaReserva(QWidget *pai, int idQuarto, const QDate &chegada)
{
    // A new reservation for the given room and arrival. A room key of 0 or less opens with no room
    // chosen.
    TfmCadastraReserva dialogo(pai);
    dialogo.preparaNova(idQuarto, chegada);
    dialogo.exec();
}

bool TfmCadastraReserva::abreReserva(QWidget *pai, int idReserva)
{
    TfmCadastraReserva dialogo(pai);
    // If the reservation is not live (cancelled, or of another type) or cannot be read, the dialog
    // is not shown and the caller gets false.
    if (!dialogo.preparaExistente(idReserva))
        return false;
    dialogo.exec();
    return true;
}

void TfmCadastraReserva::preparaNova(int idQuarto, const QDate &chegada)
{
    ModoReserva = 2;
    // The departure is left empty, so the weekday beside it is left blank too.
    DatasReserva::escreve(Mask_Inicio, chegada);
    MostraDiaSemana(chegada, QDate());
    edData->setText(Clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    edCadastrante->setText(ModuloDados::atual()->LoginAtual);
    // Choosing the room here also reprices it, but only once a departure has been entered; in a
    // new dialog there is none yet.
    if (idQuarto > 0)
        defineQuarto(idQuarto);
    mostraModo();
}

bool TfmCadastraReserva::preparaExistente(int idReserva)
{
    // Only live reservations ("P" or "R", not cancelled) load. The guest is left-joined, so a
    // reservation whose guest row is missing still opens, with the guest fields empty.
    SqlQuery q(db(), QStringLiteral("select r.idquarto, r.idhospede, r.dtchegada, r.dtsaida, r.dtreserva, r.logincadastra, r.vldiaria,\n"
                                    "r.vlcombinado, r.tipo, r.obs, r.idadiantamento, q.nome, h.nome, h.telefone, h.telempresa, h.celular\n"
                                    "from reserva r inner join quarto q on q.idquarto = r.idquarto\n"
                                    "left join hospede h on h.idhospede = r.idhospede\n"
                                    "where r.idreserva = :pidreserva and r.tipo in ('P', 'R') and r.dtcancela is null"));
    q.bind(QStringLiteral("pidreserva"), idReserva);
    if (!q.execOrReport() || !q.next())
        return false;
    ModoReserva = 1;
    IdReserva = idReserva;
    IdQuarto = q.value(0).toInt();
    IdHospede = q.value(1).toInt();
    DatasReserva::escreve(Mask_Inicio, q.value(2).toDate());
    DatasReserva::escreve(Mask_Fim, q.value(3).toDate());
    m_saidaOriginal = q.value(3).toDate();
    edData->setText(q.value(4).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    edCadastrante->setText(q.value(5).toString());
    edDiaria->setValor(Money::fromVariant(q.value(6)));
    // The agreed total is kept so that the date change dialog in `mudaDatas` starts from it.
    m_combinado = Money::fromVariant(q.value(7));
    edTotal->setText(CalculoCheckout::FormataReais(m_combinado));
    m_tipo = q.value(8).toString();
    m_obsOriginal = q.value(9).toString();
    edOBS->setPlainText(m_obsOriginal);
    IdAdiantamento = q.value(10).toInt();
    edQuarto->setText(q.value(11).toString());
    edHospede->setText(q.value(12).toString());
    MaskedFieldBinding::showStored(edFoneRes, MascarasTelefone::fixo, q.value(13).toString(), MascarasTelefone::caracteres);
    edFoneCom->setText(q.value(14).toString());
    MaskedFieldBinding::showStored(edFoneCel, MascarasTelefone::celular, q.value(15).toString(), MascarasTelefone::caracteres);
    // Nights are computed from the stored dates, so a same-day stay counts one.
    Diarias = Reservas::Diarias(q.value(2).toDate(), q.value(3).toDate());
    // Marks the stored rate as set, so it is treated as chosen and not re-proposed from the table.
    m_diariaDefinida = true;

    SqlQuery adiantamento(db(), QStringLiteral("select a.valoradiantamento, a.tipopagamento, f.descricao from adiantamento a\n"
                                               "left join formapagamento f on f.idformapag = a.tipopagamento\n"
                                               "where a.idreserva = :pidreserva order by a.idadiantamento limit 1"));
    adiantamento.bind(QStringLiteral("pidreserva"), idReserva);
    // An advance that could not be read is not shown as none: the deposit would move it all.
    if (!adiantamento.execOrReport())
        return false;
    // With no advance row, the deposit stays 0,00 with no payment form.
    if (adiantamento.next()) {
        edEntrada->setValor(Money::fromVariant(adiantamento.value(0)));
        defineFormaPagamento(adiantamento.value(1).toInt(), adiantamento.value(2).toString());
    }
    mostraModo();
    return true;
}

void TfmCadastraReserva::mostraModo()
{
    const bool existente = ModoReserva == 1;
    // Only an existing "R" reservation counts as confirmed. A new one, or an existing "P", can
    // still be confirmed with "&Confirma".
    const bool confirmada = existente && m_tipo == QLatin1String("R");
    Button2->setEnabled(!confirmada);
    // On an existing reservation, the room, the departure and the phones are locked; they change
    // only through transfer or the guest lookup.
    BitBtn2->setEnabled(!existente);
    Mask_Fim->setReadOnly(existente);
    for (QWidget *w : {static_cast<QWidget *>(edEntrada), static_cast<QWidget *>(BitBtn3), static_cast<QWidget *>(edOBS)})
        w->setEnabled(!confirmada);
    // Only a user who may change prices types the rate; anyone else books the table's.
    m_alteraPreco = Rotinas::TemDireito(QStringLiteral("AlteraPreco"));
    edDiaria->setEnabled(!existente && m_alteraPreco);
    // Cancel and transfer are enabled only for a confirmed reservation.
    btCancelar->setEnabled(confirmada);
    btTransferir->setEnabled(confirmada);
    for (QLineEdit *e : {edFoneRes, edFoneCom, edFoneCel})
        e->setEnabled(!existente);
}

// --- choices -----------------------------------------------------------------------------------

void TfmCadastraReserva::MostraDiaSemana(const QDate &chegada, const QDate &saida)
{
    DSInicio->setText(Rotinas::NomeDiaSemana(chegada));
    DSFinal->setText(Rotinas::NomeDiaSemana(saida));
}

// Reads the chosen guest. If the read fails, nothing changes. On an existing reservation the new
// guest is written at once; if that write fails, the dialog keeps showing the previous guest.
void TfmCadastraReserva::defineHospede(int idHospede)
{
    SqlQuery q(db(), QStringLiteral("select nome, telefone, telempresa, celular from hospede where idhospede = :pidhospede"));
    q.bind(QStringLiteral("pidhospede"), idHospede);
    if (!q.execOrReport() || !q.next())
        return;
    if (ModoReserva == 1) {
        // The guest of an existing reservation changes at once, on the locked reservation.
        const DatabaseError erro = Transaction::run(db(), [&]() -> DatabaseError {
            SqlQuery trava(db(), QStringLiteral("select idreserva from reserva where idreserva = :pidreserva and dtcancela is null "
                                                "for update"));
            trava.bind(QStringLiteral("pidreserva"), IdReserva);
            if (!trava.exec())
                return trava.error();
            // No live row means the reservation was cancelled or removed meanwhile. The refusal
            // rolls the transaction back.
            if (!trava.next())
                return Reservas::Recusa(QStringLiteral("Esta reserva foi cancelada ou não existe mais. Nada foi gravado."));
            DatabaseError falha;
            // `AlteraHospedeReserva` reports through `falha`; an invalid `falha` lets the
            // transaction commit.
            Rotinas::AlteraHospedeReserva(IdReserva, idHospede, &falha);
            return falha;
        });
        if (erro.isValid()) {
            Reservas::MostraFalha(erro);
            return;
        }
        Messages::show({QStringLiteral("Cliente Alterado Com Sucesso !!!"), QStringLiteral("AVISO"), Messages::Icon::Information,
                        Messages::Buttons::Ok});
    }
    // Reached in new mode, or after the existing reservation was changed: the dialog takes the
    // guest's key, name and stored phones.
    IdHospede = idHospede;
    edHospede->setText(q.value(0).toString());
    MaskedFieldBinding::showStored(edFoneRes, MascarasTelefone::fixo, q.value(1).toString(), MascarasTelefone::caracteres);
    edFoneCom->setText(q.value(2).toString());
    MaskedFieldBinding::showStored(edFoneCel, MascarasTelefone::celular, q.value(3).toString(), MascarasTelefone::caracteres);
}

void TfmCadastraReserva::BitBtn1Click()
{
    TfmHospedes hospedes(this);
    hospedes.btLancaHospede->setVisible(true);
    hospedes.abre();
    if (hospedes.exec() != QDialog::Accepted)
        return;
    defineHospede(hospedes.idHospede());
    // The guest changes neither date: the departure's weekday stays as its box left it.
    DSInicio->setText(Rotinas::NomeDiaSemana(DatasReserva::le(Mask_Inicio)));
}

// An unknown room key changes nothing. A known one is shown and, once a departure exists,
// repriced.
void TfmCadastraReserva::defineQuarto(int idQuarto)
{
    SqlQuery q(db(), QStringLiteral("select nome from quarto where idquarto = :pidquarto"));
    q.bind(QStringLiteral("pidquarto"), idQuarto);
    if (!q.execOrReport() || !q.next())
        return;
    IdQuarto = idQuarto;
    edQuarto->setText(q.value(0).toString());
    if (DatasReserva::le(Mask_Fim).isValid())
        CalculaValorReserva();
}

void TfmCadastraReserva::BitBtn2Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idquarto:idquarto:N,idprecosimples:idprecosimples:N,nome:Nome:S"), QStringLiteral("quarto"),
                           QStringLiteral("nome"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    m_diariaDefinida = false;  // another room, another price
    // After the room is chosen, focus moves to the guest lookup.
    defineQuarto(pesquisa.qyPesquisa->value(QStringLiteral("idquarto")).toInt());
    BitBtn1->setFocus();
}

// Only the description is set on the `Pagamento`, so whether the card row shows depends on the
// payment form's description alone.
void TfmCadastraReserva::defineFormaPagamento(int idFormaPag, const QString &descricao)
{
    IdFormaPag = idFormaPag;
    EdMeioPagamento->setText(descricao);
    Reservas::Pagamento p;
    p.formaPagamento = descricao;
    for (QWidget *w : {static_cast<QWidget *>(Label14), static_cast<QWidget *>(Edit1), static_cast<QWidget *>(BitBtn4)})
        w->setVisible(p.ehCartao());
}

void TfmCadastraReserva::BitBtn3Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idformapag:idformapag:N,descricao:Descrição:S"), QStringLiteral("formapagamento"),
                           QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    defineFormaPagamento(pesquisa.qyPesquisa->value(QStringLiteral("idformapag")).toInt(),
                         pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString());
}

// The card's key, brand and fee are kept for the `Pagamento` built at confirmation.
void TfmCadastraReserva::defineCartao(int idCartao, const QString &bandeira, Percentual percentual)
{
    IdCartao = idCartao;
    Edit1->setText(bandeira);
    PercentualCartao = percentual;
}

void TfmCadastraReserva::BitBtn4Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idcartao:idcartao:N,bandeira:Bandeira:S,percentual:Percentual:S"), QStringLiteral("cartao"),
                           QStringLiteral("bandeira"));
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    const auto valor = [&pesquisa](const char *campo) { return pesquisa.qyPesquisa->value(QString::fromLatin1(campo)); };
    // The fee is read from the chosen card row's "percentual" field.
    defineCartao(valor("idcartao").toInt(), valor("bandeira").toString(), Percentual::fromVariant(valor("percentual")));
}

void TfmCadastraReserva::gravaTelefone(QLineEdit *edit, const char *coluna)
{
    // Only a number the person typed is written, never what the edit was given to show: passing
    // through the edit changes nothing, and an emptied edit does not erase the guest's number.
    static const QRegularExpression digito(QStringLiteral("\\d"));
    // Writes only in new mode, with a guest chosen, after the person has typed in this edit, and
    // only when the text contains at least one digit and satisfies the mask.
    if (ModoReserva != 2 || IdHospede == 0 || !edit->isModified() || !edit->text().contains(digito) || !edit->hasAcceptableInput())
        return;
    // The column comes from this dialog's three phone edits, never from input.
    SqlQuery atual(db(), QStringLiteral("select %1 from hospede where idhospede = :pidhospede").arg(QLatin1String(coluna)));
    atual.bind(QStringLiteral("pidhospede"), IdHospede);
    // A failed read, a missing guest or an unchanged number writes nothing, and this read shows no
    // error.
    if (!atual.exec() || !atual.next() || atual.value(0).toString() == edit->text())
        return;
    SqlQuery grava(db(), QStringLiteral("update hospede set %1 = :pvalor where idhospede = :pidhospede").arg(QLatin1String(coluna)));
    grava.bind(QStringLiteral("pvalor"), edit->text()).bind(QStringLiteral("pidhospede"), IdHospede);
    // Clearing the modified flag keeps the next pass through this edit from writing the same
    // number again.
    if (grava.execOrReport())
        edit->setModified(false);
}

// --- dates and price ---------------------------------------------------------------------------

bool TfmCadastraReserva::eventFilter(QObject *alvo, QEvent *evento)
{
    // The date mask lets the edit end in silence when the departure is empty or half typed
    // (no editingFinished for input the mask does not accept): leaving the box checks it anyway.
    // A focus lost to another window (the check's own message box) is no leaving.
    if (alvo == Mask_Fim && evento->type() == QEvent::FocusOut && !Mask_Fim->hasAcceptableInput()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Mask_FimExit();
    }
    return QDialog::eventFilter(alvo, evento);
}

// Only a new reservation checks its departure; an existing one has this box read-only.
void TfmCadastraReserva::Mask_FimExit()
{
    if (ModoReserva != 2)
        return;
    const QDate chegada = DatasReserva::le(Mask_Inicio);
    const QDate saida = DatasReserva::le(Mask_Fim);
    const char *recusa = nullptr;
    // The checks run in order: empty or malformed, then before today, then before the arrival. For
    // example, with an arrival of 12/03 and a departure of 10/03 (today being 01/03), the last
    // message applies. A departure equal to the arrival passes and counts one night.
    if (!saida.isValid())
        recusa = DatasReserva::vazia(Mask_Fim) ? "Informe a data final" : "Data final inválida!";
    else if (saida < Clock::today())
        recusa = "A data final para reserva não pode ser menor que hoje!";
    else if (chegada > saida)
        recusa = "A data final não pode ser menor a data inicial!";
    if (recusa) {
        // No figure of an earlier departure stays beside one that is refused.
        MostraDiaSemana(chegada, QDate());
        edTotal->clear();
        Messages::information(QString::fromUtf8(recusa));
        return;
    }
    MostraDiaSemana(chegada, saida);
    CalculaValorReserva();
}

// Returns false only when the table price could not be read. With no room or no valid dates there
// is nothing to price yet, and it returns true.
bool TfmCadastraReserva::CalculaValorReserva()
{
    const QDate chegada = DatasReserva::le(Mask_Inicio);
    const QDate saida = DatasReserva::le(Mask_Fim);
    if (IdQuarto == 0 || !chegada.isValid() || !saida.isValid())
        return true;
    Diarias = Reservas::Diarias(chegada, saida);
    // A rate already set by a user allowed to change prices is kept, and only the total is
    // recomputed for the new nights. Anyone else always gets the table rate again.
    if (m_diariaDefinida && m_alteraPreco) {
        edDiariaExit();
        return true;
    }
    const std::optional<Reservas::ValorReserva> v = Reservas::CalculaValorReserva(IdQuarto, chegada, saida);
    if (!v) {
        // The price could not be read: the boxes propose nothing (another room's rate included).
        edDiaria->clear();
        edTotal->clear();
        return false;
    }
    edDiaria->setValor(v->diaria);
    edTotal->setText(CalculoCheckout::FormataReais(v->total));
    // From here on, the proposed rate counts as set, like a typed one.
    m_diariaDefinida = true;
    return true;
}

// Total = rate × nights, in centavos. For example, 180,00 over 3 nights is 18000 × 3 = 54000
// centavos, shown as 540,00. An unreadable rate or an invalid departure leaves the total
// unchanged.
void TfmCadastraReserva::edDiariaExit()
{
    const auto diaria = edDiaria->valor();
    const QDate chegada = DatasReserva::le(Mask_Inicio);
    const QDate saida = DatasReserva::le(Mask_Fim);
    if (!diaria || !saida.isValid())
        return;
    m_diariaDefinida = true;
    Diarias = Reservas::Diarias(chegada, saida);
    edTotal->setText(CalculoCheckout::FormataReais(Money::fromCents(diaria->cents() * Diarias)));
}

// --- confirmation ------------------------------------------------------------------------------

void TfmCadastraReserva::Button2Click()
{
    const QDate chegada = DatasReserva::le(Mask_Inicio);
    if (!chegada.isValid()) {
        Messages::information(QStringLiteral("Data inicial inválida!"));
        return;
    }
    // An arrival before today cannot be confirmed here; the message points to the transfer button
    // and focus moves there.
    if (chegada < Clock::today()) {
        Messages::show({QStringLiteral("Data inferior a data de hoje, favor realizar a transferência de data"), QStringLiteral("Aviso"),
                        Messages::Icon::Warning, Messages::Buttons::Ok});
        btTransferir->setFocus();
        return;
    }
    const auto adiantamento = edEntrada->leValor();
    if (!adiantamento)
        return;
    // A nonzero advance needs a payment form. A card form also needs a card, which the next check
    // enforces using the description alone.
    if (*adiantamento != Money() && EdMeioPagamento->text().isEmpty()) {
        Messages::show({QStringLiteral("Selecione o tipo de adiantamento"), QStringLiteral("Aviso"), Messages::Icon::Warning,
                        Messages::Buttons::Ok});
        return;
    }
    Reservas::Pagamento p;
    p.formaPagamento = EdMeioPagamento->text();
    if (p.ehCartao() && Edit1->text().isEmpty()) {
        Messages::information(QStringLiteral("Informe O Cartão"));
        return;
    }
    // The dialog closes only when the write succeeded; after a refusal it stays open as it was.
    const bool gravou = ModoReserva == 1 ? confirmaExistente() : confirmaNova(chegada, DatasReserva::le(Mask_Fim));
    if (gravou)
        accept();
}

bool TfmCadastraReserva::confirmaNova(const QDate &chegada, const QDate &saida)
{
    if (IdQuarto == 0) {
        Messages::information(QStringLiteral("Favor informar o ") + palavra().toLower() + u'!');
        BitBtn2->setFocus();
        return false;
    }
    if (!saida.isValid()) {
        Messages::information(QStringLiteral("Data final inválida!"));
        return false;
    }
    // The departure may equal the arrival here, unlike in the multi-room dialog.
    if (saida < chegada) {
        Messages::information(QStringLiteral("A data final não pode ser menor a data inicial!"));
        return false;
    }
    if (IdHospede == 0) {
        Messages::information(QStringLiteral("Favor informar o hóspede!"));
        BitBtn1->setFocus();
        return false;
    }
    // A rate neither proposed (its read failed) nor typed is read again, or nothing is booked.
    if (!m_diariaDefinida && !CalculaValorReserva())
        return false;
    // A daily rate that is no amount (a comma alone) is not booked as zero.
    if (!edDiaria->leValor()) {
        edDiaria->setFocus();
        return false;
    }
    // Recomputes the total from the current rate just before it is read, so the stored total is
    // always the current rate times the nights.
    edDiariaExit();
    Reservas::NovaReserva r;
    r.idQuarto = IdQuarto;
    r.idHospede = IdHospede;
    r.chegada = chegada;
    r.saida = saida;
    r.diaria = edDiaria->valor().value_or(Money());
    // The total is read back from its formatted text after removing the currency sign.
    r.total = Money::fromUserText(edTotal->text().remove(QStringLiteral("R$")).trimmed()).value_or(Money());
    r.obs = edOBS->toPlainText();
    r.adiantamento.valor = edEntrada->valor().value_or(Money());
    r.adiantamento.idFormaPag = IdFormaPag;
    r.adiantamento.formaPagamento = EdMeioPagamento->text();
    r.adiantamento.bandeira = Edit1->text();
    r.adiantamento.idCartao = IdCartao;
    r.adiantamento.percentualCartao = PercentualCartao;

    std::optional<Money> abertura;
    // The cash box question is asked only when there is a deposit; declining it writes nothing.
    if (r.adiantamento.valor != Money() && !PerguntaAberturaCaixa(this, abertura))
        return false;
    const QDateTime agora = Clock::now();
    std::optional<int> id;
    const DatabaseError erro = Transaction::run(db(), [&]() -> DatabaseError {
        DatabaseError e;
        id = Reservas::GravaReserva(r, abertura, agora, &e);
        return e;
    });
    if (erro.isValid()) {
        Reservas::MostraFalha(erro);
        return false;
    }
    // With no error, `GravaReserva` has returned the new key.
    IdReserva = *id;
    Messages::information(QStringLiteral("Quarto reservado!"));
    return true;
}

bool TfmCadastraReserva::confirmaExistente()
{
    Reservas::Pagamento p;
    p.valor = edEntrada->valor().value_or(Money());
    p.idFormaPag = IdFormaPag;
    p.formaPagamento = EdMeioPagamento->text();
    p.bandeira = Edit1->text();
    p.idCartao = IdCartao;
    p.percentualCartao = PercentualCartao;
    // The stored advance is read first, because only the difference between it and the new amount
    // moves cash. For example, going from 100,00 to 150,00 moves 50,00; an unchanged amount needs
    // no cash box. A failed read stops the confirmation.
    const std::optional<Money> atual = Reservas::AdiantamentoAtual(IdReserva);
    if (!atual)
        return false;
    std::optional<Money> abertura;
    if (p.valor != *atual && !PerguntaAberturaCaixa(this, abertura))
        return false;
    const QString obs = edOBS->toPlainText();
    const QDateTime agora = Clock::now();
    const DatabaseError erro = Transaction::run(db(), [&] { return Reservas::ConfirmaReserva(IdReserva, obs, p, abertura, agora); });
    if (erro.isValid()) {
        Reservas::MostraFalha(erro);
        return false;
    }
    Messages::information(QStringLiteral("Depósito confirmado!"));
    return true;
}

void TfmCadastraReserva::Button1Click()
{
    // Notes typed on an existing reservation are the one edit "&Fechar" can still keep.
    if (ModoReserva == 1 && m_tipo == QLatin1String("P") && edOBS->toPlainText() != m_obsOriginal &&
        Messages::ask(QStringLiteral("Registro em edição. Salvar?"))) {
        SqlQuery q(db(), QStringLiteral("update reserva set obs = :pobs where idreserva = :pidreserva and dtcancela is null"));
        q.bind(QStringLiteral("pobs"), edOBS->toPlainText().left(250)).bind(QStringLiteral("pidreserva"), IdReserva);
        if (!q.execOrReport())
            return;
    }
    reject();
}

// --- cancellation and transfer -----------------------------------------------------------------

void TfmCadastraReserva::btCancelarClick()
{
    // The question names the room and the guest. The cancellation itself runs in a transaction,
    // and on success the dialog closes.
    if (!Messages::ask(QStringLiteral("Deseja cancelar a reserva do ") + palavra().toLower() + u' ' + edQuarto->text() +
                       QStringLiteral(", do hóspede: \r") + edHospede->text() + u'?'))
        return;
    const QDateTime agora = Clock::now();
    const DatabaseError erro = Transaction::run(db(), [&] { return Reservas::CancelaReserva(IdReserva, agora); });
    if (erro.isValid()) {
        Reservas::MostraFalha(erro);
        return;
    }
    edHospede->clear();
    Messages::information(QStringLiteral("Reserva cancelada!"));
    accept();
}

void TfmCadastraReserva::btTransferirClick()
{
    // The amounts and the cancel button are disabled for the rest of this dialog once a transfer
    // starts, even if the transfer is then abandoned.
    btCancelar->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(edDiaria), static_cast<QWidget *>(edTotal), static_cast<QWidget *>(edEntrada)})
        w->setEnabled(false);
    const QDate chegada = DatasReserva::le(Mask_Inicio);
    // For an arrival after today, audit 14 is recorded before the transfer dialog opens, whether
    // or not that dialog is accepted. The transfer dialog starts from the current room and dates.
    if (chegada > Clock::today()) {
        Rotinas::RegistraAnormalidade(14, QString::number(IdQuarto));
        TfmTransfReserva transf(this);
        transf.IdReserva = IdReserva;
        transf.IdQuartoAtual = IdQuarto;
        transf.NomeQuarto = edQuarto->text();
        DatasReserva::escreve(transf.edDataEnt, chegada);
        DatasReserva::escreve(transf.edDataSai, DatasReserva::le(Mask_Fim));
        if (transf.exec() != QDialog::Accepted)
            return;
        Messages::information(QStringLiteral("Reserva alterada com sucesso"));
        accept();
        return;
    }
    // For an arrival today or earlier, the person chooses between moving to another room and
    // changing the dates.
    const bool outroQuarto =
        Messages::ask(QStringLiteral("Deseja transferir a RESERVA \rDo ") + palavra().toLower() + QStringLiteral(": ") + edQuarto->text() +
                      QStringLiteral("\rHóspede: ") + edHospede->text() + QStringLiteral(" para OUTRO ") + palavra().toUpper() + u'?');
    mudaDatas(outroQuarto);
}

void TfmCadastraReserva::mudaDatas(bool paraOutroQuarto)
{
    if (!paraOutroQuarto) {
        // Date change: the agreed price starts from the stored total, and the advance is shown
        // read-only from a fresh read. If that read fails, the dialog does not open.
        TfmConbReserva conb(this);
        conb.IdReserva = IdReserva;
        conb.IdQuarto = IdQuarto;
        DatasReserva::escreve(conb.edDataEnt, DatasReserva::le(Mask_Inicio));
        DatasReserva::escreve(conb.edDataSai, DatasReserva::le(Mask_Fim));
        conb.Label3->setText(QStringLiteral("Preço combinado"));
        conb.edcombinado->setValor(m_combinado);
        const std::optional<Money> adiantamento = Reservas::AdiantamentoAtual(IdReserva);
        if (!adiantamento)
            return;
        conb.edentrada->setValor(*adiantamento);
        conb.edentrada->setEnabled(false);
        if (conb.exec() == QDialog::Accepted)
            accept();
        return;
    }
    // Another room: if the list is cancelled or no room is picked, nothing happens. After a second
    // confirmation, the reservation moves with its current dates, keeps its agreed total, and is
    // recorded with audit code 20.
    TfmListQuarto lista(this);
    if (lista.exec() != QDialog::Accepted || lista.idQuarto() == 0)
        return;
    if (!Messages::ask(QStringLiteral("Deseja realmente transferir a RESERVA \rDo ") + palavra().toLower() + QStringLiteral(": ") +
                       edQuarto->text() + QStringLiteral("\rPara: ") + palavra().toLower() + QStringLiteral(": ") + lista.nome() + u'?'))
        return;
    const int novo = lista.idQuarto();
    const QDate chegada = DatasReserva::le(Mask_Inicio);
    const QDate saida = DatasReserva::le(Mask_Fim);
    const DatabaseError erro =
        Transaction::run(db(), [&] { return Reservas::TransfereReserva(IdReserva, novo, chegada, saida, std::nullopt, 20); });
    if (erro.isValid()) {
        Reservas::MostraFalha(erro);
        return;
    }
    Messages::information(QStringLiteral("Reserva transferida!"));
    accept();
}
