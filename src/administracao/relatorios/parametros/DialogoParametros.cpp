#include "relatorios/parametros/DialogoParametros.h"

#include "Clock.h"
#include "DataSet.h"
#include "dialogos/CabecalhoDialogo.h"
#include "dialogos/TfmPesquisa.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace Pesquisas {

// Each spec is a function-local static, built on the first call and returned by reference, so
// callers may keep the reference for the program's life.
const PesquisaChave &hospedes()
{
    static const PesquisaChave p{QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S"),
                                 QStringLiteral("hospede"), QStringLiteral("nome,documento"), QStringLiteral("idhospede")};
    return p;
}

const PesquisaChave &quartos()
{
    static const PesquisaChave p{QStringLiteral("idquarto:idquarto:N,nome:Nome:S,descricao:Descricao:S"),
                                 QStringLiteral("quarto"), QStringLiteral("nome,descricao"), QStringLiteral("idquarto")};
    return p;
}

const PesquisaChave &mesas()
{
    static const PesquisaChave p{QStringLiteral("idmesa:idmesa:N,Nome:Nome:S"), QStringLiteral("mesa"),
                                 QStringLiteral("nome"), QStringLiteral("idmesa")};
    return p;
}

const PesquisaChave &clientes()
{
    static const PesquisaChave p{QStringLiteral("idclienterapido:idclienterapido:N,Nome:Nome:S,Endereco:Endereco:S"),
                                 QStringLiteral("clientepedidos"), QStringLiteral("Nome,Endereco"),
                                 QStringLiteral("idclienterapido")};
    return p;
}

const PesquisaChave &prestadores()
{
    static const PesquisaChave p{QStringLiteral("idprestador:idprestador:N,Nome:Nome:S"), QStringLiteral("prestadores"),
                                 QStringLiteral("Nome"), QStringLiteral("idprestador")};
    return p;
}

const PesquisaChave &garcons()
{
    static const PesquisaChave p{QStringLiteral("idgarcon:idgarcon:N,Nome:Nome:S"), QStringLiteral("garcon"),
                                 QStringLiteral("Nome"), QStringLiteral("idgarcon")};
    return p;
}

} // namespace Pesquisas

// The lookup dialog is built from the spec; only on acceptance are the key column, read as int,
// and the column named nome copied out, so a cancel leaves chave and the box unchanged.
bool EscolhePorChave(QWidget *pai, const QString &titulo, const PesquisaChave &pesquisa, QLineEdit *nome, int &chave)
{
    TfmPesquisa lookup(pai);
    lookup.MontaPesquisa(pesquisa.colunas, pesquisa.tabela, pesquisa.campos);
    lookup.lbDescricao->setText(titulo);
    if (lookup.exec() != QDialog::Accepted)
        return false;
    // A null or non-numeric key gives 0 through toInt, the same value the dialogs use for every
    // row.
    chave = lookup.qyPesquisa->value(pesquisa.chave).toInt();
    nome->setText(lookup.qyPesquisa->value(QStringLiteral("nome")).toString());
    return true;
}

// Groups are added to corpo later by the subclass constructor; the base only builds the header,
// the frame and the buttons.
DialogoParametros::DialogoParametros(QWidget *parent, const QString &nomeObjeto, const QString &titulo,
                                     const QString &textoExecuta)
    : QDialog(parent)
{
    setObjectName(nomeObjeto);
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, titulo);
    lbDescricao = cabecalho.lbDescricao;

    Button2 = new QPushButton(textoExecuta, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // With auto-default off, pressing Enter in the dialog presses neither button, so a run or
    // close only happens on a click or mnemonic.
    Button2->setAutoDefault(false);
    Button1->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &DialogoParametros::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    // corpo sits in margens with stretch 1, so extra height goes to the groups and the buttons
    // stay at the bottom.
    corpo = new QVBoxLayout;
    auto *margens = new QVBoxLayout;
    margens->setContentsMargins(12, 10, 12, 10);
    margens->addLayout(corpo, 1);
    margens->addLayout(botoes);
    // The outer layout has no margins or spacing, so the header panel spans the whole width; only
    // margens is inset.
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(margens, 1);
    setMinimumWidth(420);
}

void DialogoParametros::Button2Click()
{
    Button2->setEnabled(false);
    // The guard re-enables the button however executa leaves, by return or by exception, and
    // disabling it first keeps a second click from starting another run meanwhile.
    const auto reabilita = qScopeGuard([this] { Button2->setEnabled(true); });
    executa();
}

QGroupBox *DialogoParametros::novoGrupo(const QString &titulo)
{
    auto *grupo = new QGroupBox(titulo, this);
    corpo->addWidget(grupo);
    return grupo;
}

// The start picker begins diasAntes days before today and the end today; e.g. 7 gives a week back,
// 1 gives yesterday to today. A label is only made for a non-empty rotulo.
DialogoParametros::Periodo DialogoParametros::novoPeriodo(const QString &titulo, int diasAntes, const QString &rotuloIni,
                                                          const QString &rotuloFim, const QString &nomeIni,
                                                          const QString &nomeFim)
{
    // The group is made first because both pickers and their row are parented to it.
    Periodo p{novoGrupo(titulo), nullptr, nullptr};
    p.ini = new QDateEdit(Clock::today().addDays(-diasAntes), p.grupo);
    p.fim = new QDateEdit(Clock::today(), p.grupo);
    p.ini->setObjectName(nomeIni);
    p.fim->setObjectName(nomeFim);
    auto *linha = new QHBoxLayout(p.grupo);
    for (const auto &[data, rotulo] : {std::pair{p.ini, rotuloIni}, std::pair{p.fim, rotuloFim}}) {
        data->setCalendarPopup(true);
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        if (!rotulo.isEmpty()) {
            auto *legenda = new QLabel(rotulo, p.grupo);
            legenda->setBuddy(data);
            linha->addWidget(legenda);
        }
        linha->addWidget(data);
    }
    linha->addStretch();
    return p;
}

// Reads both pickers now, so the dates are the ones shown when the report runs, and formats each
// in formato for the caption.
PeriodoRelatorio DialogoParametros::periodoDe(const Periodo &periodo, const QString &formato)
{
    const QDate ini = periodo.ini->date();
    const QDate fim = periodo.fim->date();
    return {ini, fim, ini.toString(formato), fim.toString(formato)};
}

QLineEdit *DialogoParametros::novaEscolha(QGroupBox *grupo, const QString &nomeCaixa, const PesquisaChave &pesquisa,
                                          int &chave, QPushButton **botao, const QString &todos,
                                          std::function<void()> aoMudar)
{
    auto *caixa = new QLineEdit(todos, grupo);
    auto *reticencias = new QPushButton(QStringLiteral("..."), grupo);
    caixa->setObjectName(nomeCaixa);
    caixa->setReadOnly(true);
    caixa->setToolTip(QStringLiteral("Duplo clique para limpar"));
    caixa->installEventFilter(this);
    // The button's name is "bt" plus the box name without its first two letters; e.g. edHospede
    // gives btHospede and EdQuarto gives btQuarto.
    reticencias->setObjectName(QStringLiteral("bt") + nomeCaixa.mid(2));
    reticencias->setAutoDefault(false);
    reticencias->setFixedWidth(32);
    if (botao)
        *botao = reticencias;
    // The group's row: its own, or one made here.
    auto *linha = grupo->layout() ? qobject_cast<QBoxLayout *>(grupo->layout()) : new QHBoxLayout(grupo);
    linha->addWidget(caixa, 1);
    linha->addWidget(reticencias);
    // The record keeps a pointer to chave, and the handler below holds it by reference, so chave
    // must live as long as the dialog; subclasses pass their own members.
    limpezas.append({caixa, &chave, todos, aoMudar});
    // pesquisa is captured by copy; on a cancelled lookup nothing changes and aoMudar does not
    // run.
    connect(reticencias, &QPushButton::clicked, this, [this, pesquisa, caixa, &chave, aoMudar] {
        if (!EscolhePorChave(this, lbDescricao->text(), pesquisa, caixa, chave))
            return;
        if (aoMudar)
            aoMudar();
    });
    return caixa;
}

bool DialogoParametros::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick)
        for (const Limpeza &l : std::as_const(limpezas))
            if (l.caixa == objeto) {
                *l.chave = 0;
                l.caixa->setText(l.todos);
                if (l.aoMudar)
                    l.aoMudar();
                return true;
            }
    return QDialog::eventFilter(objeto, evento);
}
