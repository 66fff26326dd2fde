/*
 * Dialog for the service invoice of a closed stay. preenche reads the stay's entry and exit dates
 * and the guest's name, document, address, city and state, then takes counts and billed values
 * from the check-out window through NotaFiscal. CalculaNota then fills the ISS and total boxes.
 * Every edit of a value, the discount or the rate recomputes those two boxes from campos().
 * Confirming stores the rate in the INI and ends exec() with imprimir, after which
 * btNotaFiscalClick turns campos() into text and sends it to the text printer.
 */
#include "checkout/TfmNotaF.h"

#include "dialogos/CabecalhoDialogo.h"
#include "Clock.h"
#include "dialogos/EditValor.h"
#include "inicio/FalhaOperacao.h"
#include "ImpressoraTexto.h"
#include "IniFile.h"
#include "Messages.h"
#include "Sql.h"
#include "checkout/TFFechaConta.h"
#include "inicio/TdmzDados.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The key of the ISS rate in the INI's config section, read by the constructor and written by
// Button2Click.
const QString chaveIss = QStringLiteral("ISS");

QLineEdit *edit(QWidget *pai, const QString &nome, const QString &texto = {})
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

// Money boxes start at "0,00" with thousands grouping, so they hold a value before preenche fills
// them.
EditValor *valor(QWidget *pai, const QString &nome)
{
    auto *e = new EditValor(pai);
    e->setObjectName(nome);
    e->setAgrupaMilhares(true);
    e->setText(QStringLiteral("0,00"));
    return e;
}

} // namespace

TfmNotaF::TfmNotaF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmNotaF"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Nota Fiscal"));
    edEntrada = edit(this, QStringLiteral("edEntrada"));
    edSaida = edit(this, QStringLiteral("edSaida"));
    edEmissao = edit(this, QStringLiteral("edEmissao"));
    // The three dates are typed as day/month/year, with "_" shown in the unfilled places.
    for (QLineEdit *e : {edEntrada, edSaida, edEmissao})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    // One validator shared by the four count boxes: digits only, empty allowed.
    auto *soDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    Edit7 = edit(this, QStringLiteral("Edit7"), QStringLiteral("0"));
    Edit8 = edit(this, QStringLiteral("Edit8"), QStringLiteral("0"));
    Edit9 = edit(this, QStringLiteral("Edit9"), QStringLiteral("0"));
    Edit10 = edit(this, QStringLiteral("Edit10"), QStringLiteral("0"));
    for (QLineEdit *e : {Edit7, Edit8, Edit9, Edit10})
        e->setValidator(soDigitos);
    edVlHospedagem = valor(this, QStringLiteral("edVlHospedagem"));
    edVlCopa = valor(this, QStringLiteral("edVlCopa"));
    edVlLavanderia = valor(this, QStringLiteral("edVlLavanderia"));
    edVlTelefonico = valor(this, QStringLiteral("edVlTelefonico"));
    Edit1 = edit(this, QStringLiteral("Edit1"));
    Edit6 = edit(this, QStringLiteral("Edit6"));
    Edit2 = edit(this, QStringLiteral("Edit2"));
    Edit3 = edit(this, QStringLiteral("Edit3"));
    Edit4 = edit(this, QStringLiteral("Edit4"));
    Edit5 = edit(this, QStringLiteral("Edit5"));
    Edit14 = valor(this, QStringLiteral("Edit14"));
    Edit11 = edit(this, QStringLiteral("Edit11"));
    // A rate as every percentage box takes it: the invoice reads no more than two decimals.
    Edit11->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(,\\d{0,2})?")), this));
    Edit12 = valor(this, QStringLiteral("Edit12"));
    Edit13 = valor(this, QStringLiteral("Edit13"));
    // Without an INI the rate falls back to "3", the same default as a missing key.
    Edit11->setText(dmzDados->ArqIni ? dmzDados->ArqIni->readString(IniFile::secaoConfig, chaveIss, QStringLiteral("3")) : QStringLiteral("3"));

    auto *grade = new QGridLayout;
    grade->setContentsMargins(14, 10, 14, 6);
    int linha = 0;
    // Puts a caption in the given column and its field just to the right of it, spanning largura
    // columns, on the current row. Rows move on only through the ++linha between calls.
    auto par = [&](int coluna, const QString &rotulo, QWidget *campo, int largura = 1) {
        grade->addWidget(new QLabel(rotulo, this), linha, coluna);
        grade->addWidget(campo, linha, coluna + 1, 1, largura);
    };
    par(0, QStringLiteral("Entrada"), edEntrada);
    par(2, QStringLiteral("Saída"), edSaida);
    par(4, QStringLiteral("Emissão"), edEmissao);
    ++linha;
    const std::pair<QString, QString> servicos[] = {{QStringLiteral("Diárias"), QStringLiteral("Valor Hospedagem")},
                                                    {QStringLiteral("Copa"), QStringLiteral("Valor Serviço Copa")},
                                                    {QStringLiteral("Lavanderia"), QStringLiteral("Valor Serviço Lavanderia")},
                                                    {QStringLiteral("Telefonemas"), QStringLiteral("Valor Serviço Telefônico")}};
    QLineEdit *contagens[] = {Edit7, Edit8, Edit9, Edit10};
    EditValor *valores[] = {edVlHospedagem, edVlCopa, edVlLavanderia, edVlTelefonico};
    // Four rows, each with a service count in column 1 and its value spanning columns 3 to 5. The
    // loop's ++linha leaves linha on the next free row, which is why Nome follows with no
    // increment.
    for (int i = 0; i < 4; ++i, ++linha) {
        par(0, servicos[i].first, contagens[i]);
        par(2, servicos[i].second, valores[i], 3);
    }
    par(0, QStringLiteral("Nome:"), Edit1, 5);
    ++linha;
    par(0, QStringLiteral("Endereço:"), Edit6, 5);
    ++linha;
    par(0, QStringLiteral("Município:"), Edit2, 3);
    par(4, QStringLiteral("UF"), Edit3);
    ++linha;
    par(0, QStringLiteral("CNPJ/CPF:"), Edit4, 3);
    par(4, QStringLiteral("Insc:"), Edit5);
    ++linha;
    par(0, QStringLiteral("Desconto"), Edit14);
    par(2, QStringLiteral("Alíquota"), Edit11);
    // The "%" sign sits in column 4, just right of the rate box in column 3.
    grade->addWidget(new QLabel(QStringLiteral("%"), this), linha, 4);
    ++linha;
    par(0, QStringLiteral("Cálculo do ISS"), Edit12);
    auto *rotuloTotal = new QLabel(QStringLiteral("Valor total da nota"), this);
    rotuloTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    grade->addWidget(rotuloTotal, linha, 2);
    grade->addWidget(Edit13, linha, 3, 1, 3);

    // Edit12 and Edit13 are not in the list: they are written by CalculaNota, so filling them sets
    // off no further calculation.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{edVlHospedagem, edVlCopa, edVlLavanderia, edVlTelefonico, Edit11, Edit14})
        connect(e, &QLineEdit::textChanged, this, &TfmNotaF::CalculaNota);

    Button2 = new QPushButton(QStringLiteral("&Confirma"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Neither button becomes the default, so Enter in a field neither confirms nor closes.
    for (QPushButton *b : {Button1, Button2})
        b->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfmNotaF::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 6, 8, 8);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(grade);
    janela->addStretch();
    janela->addLayout(botoes);
    resize(700, 440);
}

// Copies each box's text as typed, without parsing. NotaFiscal reads the same Campos both to
// calculate and to print.
NotaFiscal::Campos TfmNotaF::campos() const
{
    NotaFiscal::Campos c;
    c.nome = Edit1->text();
    c.endereco = Edit6->text();
    c.cidade = Edit2->text();
    c.uf = Edit3->text();
    c.documento = Edit4->text();
    c.inscricao = Edit5->text();
    c.entrada = edEntrada->text();
    c.saida = edSaida->text();
    c.emissao = edEmissao->text();
    c.diarias = Edit7->text();
    c.copa = Edit8->text();
    c.lavanderia = Edit9->text();
    c.telefonemas = Edit10->text();
    c.vlHospedagem = edVlHospedagem->text();
    c.vlCopa = edVlCopa->text();
    c.vlLavanderia = edVlLavanderia->text();
    c.vlTelefonico = edVlTelefonico->text();
    c.desconto = Edit14->text();
    c.aliquota = Edit11->text();
    c.iss = Edit12->text();
    c.total = Edit13->text();
    return c;
}

// Recomputes from the whole form. It also runs on each textChanged while preenche fills the boxes
// one by one, so preenche calls it once more at the end, when every box holds its final value.
void TfmNotaF::CalculaNota()
{
    const NotaFiscal::Calculo calculo = NotaFiscal::CalculaNota(campos());
    Edit12->setText(calculo.iss);
    Edit13->setText(calculo.total);
}

void TfmNotaF::Button2Click()
{
    // The rate is saved only on confirm and only when an INI exists, so "&Fechar" keeps the stored
    // rate.
    if (dmzDados->ArqIni)
        dmzDados->ArqIni->writeString(IniFile::secaoConfig, chaveIss, Edit11->text());
    done(imprimir);
}

bool TfmNotaF::preenche(const TFFechaConta &janela)
{
    DatabaseError erro;
    // The services are read first. A failure there leaves its error in erro, which is shown below
    // in place of the query's.
    const auto servicos = NotaFiscal::LeServicos(janela.CntHospedagem, &erro);
    SqlQuery q(dmzDados->database(), QStringLiteral("select h.entrada, h.saida, c.nome, c.documento, c.endereco, cid.nomecidade, cid.idestado\n"
                                                    "from hospedagem h left join hospede c on c.idhospede = h.idhospede\n"
                                                    "left join cidade cid on cid.idcidade = c.idcidade\n"
                                                    "where h.cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pcnthospedagem"), janela.CntHospedagem);
    // One message covers every failure: the services' error when they failed, otherwise the
    // query's. A stay with no row (next() false) also ends here, with q.error().
    if (!servicos || !q.exec() || !q.next()) {
        MostraFalha(servicos ? q.error() : erro);
        return false;
    }
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const QDateTime saida = q.value(1).toDateTime();
    edEntrada->setText(q.value(0).toDateTime().toString(formato));
    // A stay with no exit yet has a null saida, which is an invalid QDateTime, so today's date is
    // used.
    edSaida->setText(saida.isValid() ? saida.toString(formato) : Clock::today().toString(formato));
    edEmissao->setText(Clock::today().toString(formato));
    Edit1->setText(q.value(2).toString());
    Edit4->setText(q.value(3).toString());
    Edit6->setText(q.value(4).toString());
    Edit2->setText(q.value(5).toString());
    Edit3->setText(q.value(6).toString());
    // The query reads no state registration, so the box starts empty each time.
    Edit5->clear();
    // The number of nights comes from the check-out window, not from the dates above.
    Edit7->setText(QString::number(janela.QuantDias));
    // Every service with the surcharges the check-out charged on it: the invoice totals what the
    // stay was billed.
    const NotaFiscal::Valores valores = NotaFiscal::ValoresCobrados(*servicos, janela.ConsumoCobrado, janela.Totais, janela.TxAcrescimo);
    edVlHospedagem->setText(valores.hospedagem.toUserText());
    Edit14->setText(janela.Totais.descontos.toUserText());
    Edit8->setText(QString::number(servicos->copa));
    edVlCopa->setText(valores.copa.toUserText());
    // Laundry always starts at zero count and zero value; the operator may type them in.
    Edit9->setText(QStringLiteral("0"));
    edVlLavanderia->setText(QStringLiteral("0,00"));
    Edit10->setText(QString::number(servicos->ligacoes));
    edVlTelefonico->setText(valores.telefonico.toUserText());
    CalculaNota();
    return true;
}

void TfmNotaF::btNotaFiscalClick(const TFFechaConta &janela, QWidget *pai)
{
    // The dialog lives on the stack. Nothing is printed when preenche fails (its error was already
    // shown) or when exec() ends with anything other than imprimir, such as Esc or "&Fechar".
    TfmNotaF nota(pai);
    if (!nota.preenche(janela) || nota.exec() != imprimir)
        return;
    QString erro;
    const auto texto = NotaFiscal::Texto(nota.campos(), &erro);
    // A form that NotaFiscal cannot turn into text is reported with its message and not printed.
    if (!texto) {
        Messages::error(erro);
        return;
    }
    // The printer name is taken from NotaFiscal::impressora as Latin-1 bytes.
    ImpressoraTexto(dmzDados->ArqIni.get()).imprime(QString::fromLatin1(NotaFiscal::impressora), *texto);
}
