#include "usuarios/TfmAcesso.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "PasswordHash.h"
#include "Sql.h"
#include "TextCut.h"
#include "TextWidth.h"
#include "cadastros/TransacaoDoRegistro.h"
#include "digital/TfmDigital.h"
#include "inicio/TamanhoAcesso.h"
#include "inicio/TdmzDados.h"
#include "usuarios/DireitosUsuario.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString sqlLista = QStringLiteral("select * from permisso order by login");
const QString direitoDoAcesso = QStringLiteral("ufuncionario");
const QString avisoSenhaObrigatoria = QStringLiteral("É obrigatório o preenchimento do campo senha");
const QString avisoSemSenha = QStringLiteral("Este usuário não tem senha: digite uma no campo Senha antes de mudar os direitos, "
                                             "que são gravados com ela.");
}

TfmAcesso::TfmAcesso(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Permissão de Acesso"), parent)
{
    setObjectName(QStringLiteral("fmAcesso"));
    DataSet *usuarios = dmzDados->qyPermisso;
    defineConsulta(usuarios, sqlLista, Opcoes{.instalaTratadores = false, .eventosDeExclusao = false});
    defineLocalizar({QStringLiteral("login:Login:S"), QStringLiteral("permisso"), QStringLiteral("login"), QStringLiteral("login"),
                     QStringLiteral("select * from permisso where login = :plogin"), QStringLiteral("plogin")});
    // The data module asks and checks the right on delete. The last holder of this window's
    // right stays: checked inside the save's or the deletion's transaction, on the holders' rows
    // locked, so two managers taking it from the last two holders at once cannot both succeed.
    auto *transacao = new TransacaoDoRegistro(usuarios, this);
    transacao->antesDeGravar = [this](DataSet &ds) { return verificaUltimoAdministrador(ds, false); };
    transacao->antesDeExcluir = [this](DataSet &ds) { return verificaUltimoAdministrador(ds, true); };
    abre();

    // Login and password as long as the login window types them, and no longer. A login kept
    // longer from before shows whole, so it can be seen and shortened; the save refuses it
    // until it is.
    edLogin = FieldBinding::newLineEdit(this, QStringLiteral("edLogin"), usuarios, QStringLiteral("login"), FieldBinding::Case::Upper);
    const auto limitaLogin = [this, usuarios] {
        const int guardado = usuarios->isOpen() ? int(usuarios->field(QStringLiteral("login")).asString().size()) : 0;
        limitToCharacters(edLogin, qMax(int(TamanhoAcesso::maximo), guardado));
    };
    // After the binding's own limit (the column's), which it sets again at every keystroke.
    FieldBinding::follow(edLogin, usuarios, QStringLiteral("login"), limitaLogin);
    connect(edLogin, &QLineEdit::textEdited, this, limitaLogin);
    limitaLogin();
    edSenha = new QLineEdit(this);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    edSenha->setMaxLength(TamanhoAcesso::maximo);
    connect(edSenha, &QLineEdit::textEdited, this, [this, usuarios](const QString &texto) {
        const int cursor = edSenha->cursorPosition();
        edSenha->setText(texto.toUpper());
        edSenha->setCursorPosition(cursor);
        if (!usuarios->isEditing() && !usuarios->isEmpty())
            usuarios->edit();
    });
    // The hint says what a blank box does for the user shown.
    connect(usuarios, &DataSet::currentChanged, this, &TfmAcesso::atualizaDicaSenha);
    connect(usuarios, &DataSet::stateChanged, this, &TfmAcesso::atualizaDicaSenha);
    atualizaDicaSenha();
    fitWidthTo(edLogin, QStringLiteral("WWWWWWWWWWWWWWW"));
    fitWidthTo(edSenha, QStringLiteral("WWWWWWWWWWWWWWW"));
    adicionaCampo(QStringLiteral("Login"), edLogin);
    adicionaCampo(QStringLiteral("Senha"), edSenha);
    auto *lbTamanho = new QLabel(QStringLiteral("Login e senha: até %1 caracteres, os que a janela de acesso aceita.").arg(TamanhoAcesso::maximo), this);
    lbTamanho->setObjectName(QStringLiteral("lbTamanho"));
    adicionaLinha(lbTamanho);

    cbTodos = new QCheckBox(QStringLiteral("Habilitar/Desabilitar todas as opções"), this);
    cbTodos->setObjectName(QStringLiteral("cbTodos"));
    connect(cbTodos, &QCheckBox::clicked, this, [this] { cbTodosClick(); });

    btDigital = new QPushButton(QStringLiteral("&Coletar digital"), this);
    btDigital->setObjectName(QStringLiteral("btDigital"));
    btDigital->setAutoDefault(false);
    connect(btDigital, &QPushButton::clicked, this, [this] { btDigitalClick(); });
    lbDigital = new QLabel(this);
    lbDigital->setObjectName(QStringLiteral("lbDigital"));
    tmPisca = new QTimer(this);
    tmPisca->setInterval(300);
    connect(tmPisca, &QTimer::timeout, this, [this] { lbDigital->setVisible(!lbDigital->isVisible()); });
    auto *linhaDigital = new QWidget(this);
    auto *layoutDigital = new QHBoxLayout(linhaDigital);
    layoutDigital->setContentsMargins(0, 0, 0, 0);
    layoutDigital->addWidget(cbTodos);
    layoutDigital->addStretch();
    layoutDigital->addWidget(btDigital);
    layoutDigital->addWidget(lbDigital);
    adicionaLinha(linhaDigital);

    // The rights, grouped, on a white scrolling panel.
    auto *painel = new QWidget;
    painel->setObjectName(QStringLiteral("pnDireitos"));
    painel->setAutoFillBackground(true);
    QPalette branco = painel->palette();
    branco.setColor(QPalette::Window, Qt::white);
    painel->setPalette(branco);
    auto *grade = new QGridLayout(painel);
    QHash<QString, QVBoxLayout *> grupos;
    const QString legendaQuarto = LegendaQuarto(dmzDados->DescricaoQuarto);
    for (const DireitoUsuario &direito : DireitosUsuario()) {
        QVBoxLayout *&grupo = grupos[direito.grupo];
        if (!grupo) {
            auto *caixa = new QGroupBox(direito.grupo, painel);
            grupo = new QVBoxLayout(caixa);
            const int n = int(grupos.size()) - 1;
            grade->addWidget(caixa, n / 4, n % 4, Qt::AlignTop);
        }
        const bool quarto = direito.coluna == QLatin1String("cquarto") || direito.coluna == QLatin1String("rquarto");
        auto *marca = new QCheckBox(quarto && !legendaQuarto.isEmpty() ? legendaQuarto : direito.legenda);
        marca->setObjectName(direito.coluna);
        FieldBinding::checkBox(marca, usuarios, direito.coluna);
        grupo->addWidget(marca);
        direitos.insert(direito.coluna, marca);
    }
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("sbDireitos"));
    rolagem->setWidget(painel);
    rolagem->setWidgetResizable(true);
    // Every group's whole width without a sideways scroll; the window as tall as the rights
    // need, within the screen (on 1366x768 the panel scrolls only downwards).
    rolagem->setMinimumSize(painel->sizeHint().width() + rolagem->verticalScrollBar()->sizeHint().width()
                                + 2 * rolagem->frameWidth(),
                            240);
    adicionaLinha(rolagem);
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const int alturaPainel = painel->sizeHint().height() + 2 * rolagem->frameWidth();
        const int altura = sizeHint().height() - rolagem->minimumHeight() + alturaPainel;
        resize(sizeHint().width(), qMin(altura, tela->availableGeometry().height() - 60));
    }

    btDigital->hide();
    lbDigital->hide();
    SqlQuery config(dmzDados->database(), QStringLiteral("select usardigital from config"));
    m_modoDigital = config.exec() && config.next() && config.value(0).toString() == QLatin1String("S");
    if (m_modoDigital)
        ExibeSituacaoDigital();
}

void TfmAcesso::ExibeSituacaoDigital()
{
    btDigital->show();
    lbDigital->show();
    tmPisca->start();
    DataSet *usuarios = consulta();
    const bool cadastrada = !usuarios->isEmpty() && !usuarios->field(QStringLiteral("digital")).asString().isEmpty();
    lbDigital->setText(cadastrada ? QStringLiteral("Digital cadastrada!") : QStringLiteral("Digital não cadastrada!"));
    lbDigital->setStyleSheet(cadastrada ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    btDigital->setEnabled(!cadastrada);
}

void TfmAcesso::btDigitalClick()
{
    if (!m_modoDigital)
        return;
    if (consulta()->isEmpty()) {
        Messages::warning(QStringLiteral("Cadastre pelo menos um login para realizar essa opção!"));
        return;
    }
    ColetaDigital();
}

void TfmAcesso::ColetaDigital()
{
    DataSet *usuarios = consulta();
    if (!usuarios->isEditing() && !usuarios->edit())
        return;
    TfmDigital leitor(this);
    if (leitor.CadastraDigital()) {
        usuarios->field(QStringLiteral("digital")).setValue(leitor.Digital);
        lbDigital->setText(QStringLiteral("Digital cadastrada"));
        lbDigital->setStyleSheet(QStringLiteral("color: blue"));
        btDigital->setEnabled(false);
    } else {
        Messages::warning(QStringLiteral("Problemas ao cadastrar digital"));
        lbDigital->setText(QStringLiteral("Digital não cadastrada"));
        lbDigital->setStyleSheet(QStringLiteral("color: red"));
        btDigital->setEnabled(true);
    }
}

bool TfmAcesso::semSenhaGuardada() const
{
    const DataSet *usuarios = consulta();
    return !usuarios->isOpen() || usuarios->isEmpty() || usuarios->state() == DataSetState::Insert
           || usuarios->value(QStringLiteral("senha")).toString().isEmpty();
}

void TfmAcesso::atualizaDicaSenha()
{
    edSenha->setPlaceholderText(semSenhaGuardada() ? QStringLiteral("(sem senha: digite uma)")
                                                   : QStringLiteral("(em branco: mantém a senha)"));
}

void TfmAcesso::cbTodosClick()
{
    DataSet *usuarios = consulta();
    if (usuarios->isEmpty())
        return;
    // The rights are stored at once, and a user is stored only with a password: said before a
    // box is ticked, so nothing shows as set that was not.
    if (edSenha->text().isEmpty() && semSenhaGuardada()) {
        cbTodos->setChecked(!cbTodos->isChecked());
        Messages::warning(avisoSemSenha);
        edSenha->setFocus();
        return;
    }
    const QString valor = cbTodos->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (!usuarios->isEditing() && !usuarios->edit())
        return;
    for (const DireitoUsuario &direito : DireitosUsuario())
        usuarios->field(direito.coluna).setValue(valor);
    usuarios->post();
    esqueceSenhaDigitada();
}

void TfmAcesso::antesDeGravar(DataSet &ds)
{
    if (ds.field(QStringLiteral("login")).asString().trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("É obrigatório o preenchimento do campo login"));
        edLogin->setFocus();
        throw Abort();
    }
    const QString senha = edSenha->text();
    // A login kept from before, longer than the login window types, is never saved again as is.
    if (const QString recusa = TamanhoAcesso::recusa(ds.field(QStringLiteral("login")).asString().trimmed(), senha); !recusa.isEmpty()) {
        Messages::warning(recusa);
        edLogin->setFocus();
        throw Abort();
    }
    // The box keeps what was typed until the row is saved: a save that does not go through
    // leaves it to be saved again. The hash it put in the row goes with the box, so a box
    // emptied after such a save keeps the stored password again.
    Field campoSenha = ds.field(QStringLiteral("senha"));
    if (!senha.isEmpty()) {
        if (!m_senhaAntesDaCaixa)
            m_senhaAntesDaCaixa = campoSenha.value();
        campoSenha.setValue(PasswordHash::hash(senha));
        return;
    }
    if (m_senhaAntesDaCaixa) {
        campoSenha.setValue(*m_senhaAntesDaCaixa);
        m_senhaAntesDaCaixa.reset();
    }
    if (campoSenha.asString().isEmpty()) {
        // A user without a password could never log in by typing.
        Messages::warning(avisoSenhaObrigatoria);
        edSenha->setFocus();
        throw Abort();
    }
}

void TfmAcesso::esqueceSenhaDigitada()
{
    if (consulta()->isEditing())
        return;  // not saved yet: the box and the row keep what was typed
    edSenha->clear();
    m_senhaAntesDaCaixa.reset();
}

DatabaseError TfmAcesso::verificaUltimoAdministrador(DataSet &ds, bool excluindo)
{
    const QVariant id = ds.field(QStringLiteral("cntpermisso")).value();
    if (id.isNull())
        return {};  // a new user takes nothing from anyone
    if (!excluindo && ds.field(direitoDoAcesso).asString() == QLatin1String("S"))
        return {};
    // The holders as they stand, locked until this transaction ends: another manager's change
    // of a holder waits for it, and this one reads theirs once committed.
    SqlQuery q(ds.database(), QStringLiteral("select cntpermisso from permisso where ufuncionario = 'S' for update"));
    if (!q.exec())
        return q.error();
    bool tinha = false, outros = false;
    while (q.next())
        (q.value(0) == id ? tinha : outros) = true;
    if (!tinha || outros)
        return {};
    Messages::warning(excluindo ? QStringLiteral("Este é o único usuário com permissão de acesso: ele não pode ser excluído.")
                                : QStringLiteral("Este é o único usuário com permissão de acesso: ele não pode perdê-la."));
    if (!excluindo)
        ds.field(direitoDoAcesso).setValue(QStringLiteral("S"));
    throw Abort();
}

void TfmAcesso::aposIncluir(DataSet &) { edLogin->setFocus(); }

void TfmAcesso::aposBotaoNavegador(int)
{
    esqueceSenhaDigitada();
    if (m_modoDigital)
        ExibeSituacaoDigital();
}

void TfmAcesso::aposLocalizar()
{
    esqueceSenhaDigitada();
    if (m_modoDigital)
        ExibeSituacaoDigital();
}

void TfmAcesso::mousePressEvent(QMouseEvent *evento)
{
    // A click on the window's free area enrols as the button does, while the button is shown.
    if (btDigital->isVisible() && btDigital->isEnabled())
        btDigitalClick();
    TfmCadastroPadrao::mousePressEvent(evento);
}
