// The back office's registries, prices, users and start, and the shared code every program runs
// (the login, the fingerprint reader, the receipt, the cash box's opening), as a user goes through
// them: each registry gets a record typed, saved, changed, found through "&Localizar" and deleted.
#include "BenchHistorico.h"

#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "ImageFileFingerprintReader.h"
#include "ReportPreview.h"
#include "ScriptedMessages.h"
#include "caixa/ComandosCaixa.h"
#include "cadastros/TfmAliquota.h"
#include "cadastros/TfmBanco.h"
#include "cadastros/TfmCartaoCredito.h"
#include "cadastros/TfmCidade.h"
#include "cadastros/TfmEstado.h"
#include "cadastros/TfmFormaPgto.h"
#include "cadastros/TfmFornecedores.h"
#include "cadastros/TfmGarcon.h"
#include "cadastros/TfmPais.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TfmPrecDir.h"
#include "hospede/PaginaDigitais.h"
#include "impressao/EmiteRecibo.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmConfig.h"
#include "inicio/TfmSenha.h"
#include "precos/TfmFeriados.h"
#include "precos/TfmPrecos.h"
#include "precos/TfmQuartos.h"
#include "usuarios/TfmAcesso.h"
#include "EdicaoDireta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cmath>

namespace BenchHistorico {

namespace {

using MedicaoBench::falha;
using Botao = DataSetNavigator::Button;

void escolhe(QComboBox *lista, int indice)
{
    if (lista->count() <= indice)
        falha(QStringLiteral("lista vazia: ") + lista->objectName());
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
}

void confere(bool certo, const QString &oque)
{
    if (!certo)
        falha(oque);
}

// The lookup dialog of "&Localizar", when it opens, answered with the row whose column starts
// with texto.
void respondePesquisa(const QString &coluna, const QString &texto)
{
    DialogDriver::whenShown<TfmPesquisa>([coluna, texto](TfmPesquisa *p) {
        p->ComboBox1->setCurrentIndex(p->ComboBox1->findText(coluna));
        p->ComboBox1Change();
        p->Edit1->setText(texto);
        p->Timer1Timer();
        if (p->qyPesquisa->isEmpty())
            p->reject();
        else
            p->Confirma();
    });
}

// "&Localizar" on the record whose column starts with texto: the registry reads that row alone.
void localiza(TfmCadastroPadrao &janela, const QString &coluna, const QString &texto)
{
    respondePesquisa(coluna, texto);
    janela.Button2Click();
    confere(janela.consulta()->recordCount() == 1, QStringLiteral("localizar ") + texto + QStringLiteral(" em ") + janela.objectName());
}

// A registry as a user goes through it: a new record typed (preenche) and saved, a field
// changed (altera) and saved, the record found by its column and text, deleted, the window closed.
template <typename Janela>
std::function<std::function<void()>(const MedicaoBench::Ambiente &)> cadastro(const QString &coluna, const QString &texto,
                                                                              std::function<void(Janela &)> preenche,
                                                                              std::function<void(Janela &)> altera)
{
    return [=](const MedicaoBench::Ambiente &) -> std::function<void()> {
        return [=] {
            Janela janela;
            DataSet &ds = *janela.consulta();
            janela.DBNavigator1->click(Botao::Insert);
            preenche(janela);
            janela.DBNavigator1->click(Botao::Post);
            confere(ds.state() == DataSetState::Browse, QStringLiteral("gravar em ") + janela.objectName());
            altera(janela);
            confere(ds.isEditing(), QStringLiteral("alterar em ") + janela.objectName());
            janela.DBNavigator1->click(Botao::Post);
            confere(ds.state() == DataSetState::Browse, QStringLiteral("gravar a alteração em ") + janela.objectName());
            localiza(janela, coluna, texto);
            janela.DBNavigator1->click(Botao::Delete);
            confere(ds.isEmpty() || ds.field(coluna).asString() != texto, QStringLiteral("excluir em ") + janela.objectName());
            janela.Button1Click();
        };
    };
}

// No fiscal printer answers the bench: a tax rate saved is programmed into it, and its
// "Erro de Comunicação !" is what a hotel without one sees. Any other error fails the step.
std::function<std::function<void()>(const MedicaoBench::Ambiente &)> semImpressoraFiscal(
    std::function<std::function<void()>(const MedicaoBench::Ambiente &)> passo)
{
    return [passo](const MedicaoBench::Ambiente &a) -> std::function<void()> {
        return [executa = passo(a)] {
            executa();
            for (const Messages::Box &caixa : ScriptedMessages::current().boxes())
                if (caixa.icon == Messages::Icon::Error && caixa.text != QStringLiteral("Erro de Comunicação !"))
                    falha(caixa.text);
            ScriptedMessages::current().clear();
        };
    };
}

// The settings window ("Configurações Gerais") changed by muda and confirmed; what the data module
// keeps from the settings is given back when the step ends (the row itself is rolled back).
struct Configuracao {
    explicit Configuracao(const std::function<void(TfmConfig &)> &muda)
    {
        TfmConfig janela(TfmConfig::Modo::Completo);
        muda(janela);
        janela.Button3Click();
        confere(janela.result() == QDialog::Accepted, QStringLiteral("configurações gerais não confirmadas"));
    }
    ~Configuracao()
    {
        dmzDados->DescricaoQuarto = antes.DescricaoQuarto;
        dmzDados->EngineDigital = antes.EngineDigital;
        dmzDados->UsaDigitalHospede = antes.UsaDigitalHospede;
        dmzDados->PrecoDiversificado = antes.PrecoDiversificado;
        dmzDados->UsaCupomFiscal = antes.UsaCupomFiscal;
    }
    struct Guardada {
        QString DescricaoQuarto = dmzDados->DescricaoQuarto;
        QString EngineDigital = dmzDados->EngineDigital;
        bool UsaDigitalHospede = dmzDados->UsaDigitalHospede;
        bool PrecoDiversificado = dmzDados->PrecoDiversificado;
        bool UsaCupomFiscal = dmzDados->UsaCupomFiscal;
    } antes;
};

// One option of a radio group of the settings (by its group's name and its caption).
std::function<void(TfmConfig &)> opcao(const char *grupo, const char *legenda)
{
    return [grupo, legenda](TfmConfig &janela) {
        auto *caixa = janela.findChild<QGroupBox *>(QString::fromLatin1(grupo));
        confere(caixa != nullptr, QStringLiteral("grupo das configurações ") + QString::fromLatin1(grupo));
        for (QRadioButton *botao : caixa->findChildren<QRadioButton *>())
            if (botao->text() == QString::fromUtf8(legenda))
                return botao->click();
        falha(QStringLiteral("opção das configurações ") + QString::fromUtf8(legenda));
    };
}

std::function<void(TfmConfig &)> marca(const char *caixa)
{
    return [caixa](TfmConfig &janela) {
        auto *marcacao = janela.findChild<QCheckBox *>(QString::fromLatin1(caixa));
        confere(marcacao != nullptr, QStringLiteral("marcação das configurações ") + QString::fromLatin1(caixa));
        if (!marcacao->isChecked())
            marcacao->click();
    };
}

// The workstation's fingerprint reader while it lives: the platform's software reader whose
// sensor is a folder holding one finger's picture (the finger of every reading of the step).
class DedoNoSensor {
public:
    DedoNoSensor()
    {
        // Ridges as the level lines of a whorl around a core: a picture the template reads as a finger.
        QImage dedo(240, 300, QImage::Format_Grayscale8);
        for (int y = 0; y < dedo.height(); ++y) {
            uchar *linha = dedo.scanLine(y);
            for (int x = 0; x < dedo.width(); ++x) {
                const double dx = x - 110.0, dy = y - 140.0;
                const double fase = 2 * M_PI / 8.5 * std::hypot(dx * 1.2, dy / 1.2) + 3 * std::sin(2 * M_PI * x / 90.0);
                linha[x] = uchar(std::lround(128 - 100 * std::tanh(3 * std::sin(fase))));
            }
        }
        if (!m_pasta.isValid() || !dedo.save(m_pasta.filePath(QStringLiteral("dedo.png"))))
            falha(QStringLiteral("imagem do dedo"));
        m_anterior = FingerprintReader::install(
            std::make_unique<ImageFileFingerprintReader>(ImageFileFingerprintReader::sensorFolder(m_pasta.path())));
    }
    ~DedoNoSensor() { FingerprintReader::install(std::move(m_anterior)); }

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<FingerprintReader> m_anterior;
};

// A user made in the access window ("Permissão de Acesso") with every right of a new user, the
// password typed and, with fingerprints on, the finger now on the sensor enrolled.
void criaUsuario(const QString &login, const QString &senha, bool comDigital)
{
    TfmAcesso janela;
    janela.DBNavigator1->click(Botao::Insert);
    digitaPorCima(janela.edLogin, login);
    digitaPorCima(janela.edSenha, senha);
    if (comDigital)
        janela.btDigitalClick();
    janela.DBNavigator1->click(Botao::Post);
    confere(janela.consulta()->state() == DataSetState::Browse, QStringLiteral("usuário ") + login + QStringLiteral(" gravado"));
    janela.Button1Click();
}

// The data module's login and user row as the program had them before a step logged someone in;
// a login that would end the program stops the run instead.
struct SessaoGuardada {
    SessaoGuardada()
    {
        ModuloDados::setEncerramento([] { falha(QStringLiteral("o acesso ao sistema encerrou o programa")); });
    }
    ~SessaoGuardada()
    {
        ModuloDados::setEncerramento({});
        dmzDados->LoginAtual = login;
        DataSet &usuario = *dmzDados->qyPermisso;
        usuario.close();
        usuario.setSql(sql);
    }
    QString login = dmzDados->LoginAtual;
    QString sql = dmzDados->qyPermisso->sql();
};

constexpr const char *loginDoRoteiro = "ROTEIRO";
constexpr const char *senhaDoRoteiro = "SENHA1";

// The back office's login dialog, where the step's user does what usuario does, must let them in.
void entraComo(const std::function<void(TfmSenha &)> &usuario)
{
    SessaoGuardada sessao;
    TfmSenha senha;
    usuario(senha);
    confere(senha.result() == QDialog::Accepted && dmzDados->LoginAtual == QLatin1String(loginDoRoteiro),
            QStringLiteral("acesso ao sistema recusado"));
    confere(dmzDados->qyPermisso->recordCount() == 1, QStringLiteral("a linha do usuário que entrou"));
}

void digitaLoginESenha(TfmSenha &senha)
{
    digitaPorCima(senha.edLogin, QString::fromLatin1(loginDoRoteiro));
    senha.edLoginExit();
    digitaPorCima(senha.edSenha, QString::fromLatin1(senhaDoRoteiro));
    senha.edSenhaExit();
}

// A closed stay of the regular with consumption and one without, their receipts printed again in
// a layout of the settings' "Impressão do recibo".
MedicaoBench::Operacao reciboNoModelo(const char *nome, const char *modelo)
{
    return {nome, [modelo](const MedicaoBench::Ambiente &a) -> std::function<void()> {
                auto configuracao = std::make_shared<Configuracao>(opcao("DBRadioGroup3", modelo));
                const int comConsumo = reciboDoFrequente(a, Consumo::Com).cntHospedagem;
                const int semConsumo = reciboDoFrequente(a, Consumo::Sem).cntHospedagem;
                return [configuracao, comConsumo, semConsumo] {
                    ReemiteRecibo(comConsumo);
                    ReemiteRecibo(semConsumo);
                    ReportPreview::Recorder::install();  // drops the pages of the run
                };
            }};
}

} // namespace

std::vector<MedicaoBench::Operacao> roteiroCadastros()
{
    return {
        // The program's start checks the database's version before anything else.
        {"administração: versão do banco",
         [](const Ambiente &) -> std::function<void()> {
             return [] { confere(dmzDados->versaoConfere(), QStringLiteral("versão do banco")); };
         }},

        // ---- registries: a record typed, saved, changed, found and deleted
        {"bancos: incluir, alterar, localizar e excluir",
         cadastro<TfmBanco>(
             QStringLiteral("descricao"), QStringLiteral("BANCO DO ROTEIRO"),
             [](TfmBanco &f) { digitaPorCima(f.edBanco, QStringLiteral("banco do roteir")); },
             [](TfmBanco &f) { digitaPorCima(f.edBanco, QStringLiteral("banco do roteiro")); })},
        {"alíquotas: incluir, alterar, localizar e excluir",
         semImpressoraFiscal(cadastro<TfmAliquota>(
             QStringLiteral("aliquota"), QStringLiteral("97"), [](TfmAliquota &f) { digitaPorCima(f.edAliquota, QStringLiteral("97,5")); },
             [](TfmAliquota &f) { digitaPorCima(f.edAliquota, QStringLiteral("97,25")); }))},
        {"cartões de crédito: incluir, alterar, localizar e excluir",
         cadastro<TfmCartaoCredito>(
             QStringLiteral("bandeira"), QStringLiteral("ROTEIRO"),
             [](TfmCartaoCredito &f) {
                 digitaPorCima(f.edCartaoCredito, QStringLiteral("roteiro"));
                 digitaPorCima(f.edDebito, QStringLiteral("2,5"));
             },
             [](TfmCartaoCredito &f) { digitaPorCima(f.edDebito, QStringLiteral("3,25")); })},
        {"formas de pagamento: incluir, alterar, localizar e excluir",
         cadastro<TfmFormaPgto>(
             QStringLiteral("descricao"), QStringLiteral("ROTEIRO"), [](TfmFormaPgto &f) { digitaPorCima(f.edDescricao, QStringLiteral("roteir")); },
             [](TfmFormaPgto &f) { digitaPorCima(f.edDescricao, QStringLiteral("roteiro")); })},
        {"países: incluir, alterar, localizar e excluir",
         cadastro<TfmPais>(
             QStringLiteral("nome"), QStringLiteral("PAIS DO ROTEIRO"),
             [](TfmPais &f) {
                 digitaPorCima(f.DBEdit2, QStringLiteral("zzr"));
                 digitaPorCima(f.DBEdit1, QStringLiteral("pais do roteir"));
             },
             [](TfmPais &f) { digitaPorCima(f.DBEdit1, QStringLiteral("pais do roteiro")); })},
        {"estados: incluir, alterar, localizar e excluir",
         cadastro<TfmEstado>(
             QStringLiteral("nome"), QStringLiteral("ESTADO DO ROTEIRO"),
             [](TfmEstado &f) {
                 digitaPorCima(f.DBEdit2, QStringLiteral("z9"));
                 digitaPorCima(f.DBEdit1, QStringLiteral("estado do roteiro"));
             },
             [](TfmEstado &f) { escolhe(f.DBLookupComboBox1, 0); })},
        {"cidades: incluir, alterar, localizar e excluir",
         cadastro<TfmCidade>(
             QStringLiteral("nomecidade"), QStringLiteral("CIDADE DO ROTEIRO"),
             [](TfmCidade &f) {
                 digitaPorCima(f.edCidade, QStringLiteral("cidade do roteir"));
                 escolhe(f.edUf, 0);
                 escolhe(f.edPais, 0);
             },
             [](TfmCidade &f) { digitaPorCima(f.edCidade, QStringLiteral("cidade do roteiro")); })},
        {"garçons: incluir, alterar, localizar e excluir",
         cadastro<TfmGarcon>(
             QStringLiteral("nome"), QStringLiteral("GARCOM DO ROTEIRO"),
             [](TfmGarcon &f) {
                 digitaPorCima(f.edNome, QStringLiteral("garcom do roteiro"));
                 respondePesquisa(QStringLiteral("nomecidade"), QString());  // the first city of the list
                 f.Button3Click();
             },
             [](TfmGarcon &f) { digitaPorCima(f.edFone, QStringLiteral("(11) 5555-0000")); })},
        {"fornecedores: incluir, alterar, localizar, excluir e fechar",
         cadastro<TfmFornecedores>(
             QStringLiteral("razao"), QStringLiteral("FORNECEDOR DO ROTEIRO"),
             [](TfmFornecedores &f) { digitaPorCima(f.edRazao, QStringLiteral("fornecedor do roteiro")); },
             [](TfmFornecedores &f) { digitaPorCima(f.edEmail, QStringLiteral("vendas@roteiro.com")); })},

        // ---- prices
        // The house turns to diversified prices in the settings; a class gets a row for Monday
        // and holidays, is found and deleted with its rows.
        {"classificações: preços diversificados, uma classe com seus dias",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 Configuracao diversificada(opcao("dbTabPrecos", "Diversificada"));
                 confere(dmzDados->PrecoDiversificado, QStringLiteral("preços diversificados"));
                 TfmPrecos f;
                 f.DBNavigator1->click(Botao::Insert);
                 digitaPorCima(f.edDescricao, QStringLiteral("classe do roteiro"));
                 f.DBNavigator1->click(Botao::Post);
                 f.caixaDia(1)->setChecked(true);
                 f.caixaDia(7)->setChecked(true);
                 f.DBNavigator2->click(Botao::Insert);
                 digitaPorCima(f.edPrecoClassif, QStringLiteral("150"));
                 f.DBNavigator2->click(Botao::Post);
                 confere(f.qyPrecoClassif->recordCount() == 2, QStringLiteral("os dias da classe"));
                 localiza(f, QStringLiteral("descricao"), QStringLiteral("CLASSE DO ROTEIRO"));
                 f.DBNavigator1->click(Botao::Delete);
                 f.Button1Click();
             };
         }},
        // A room typed with its class, name and description, a fee of its own, then deleted.
        {"quartos: incluir um quarto com uma taxa e excluí-lo",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 TfmQuartos f;
                 f.DBNavigator1->click(Botao::Insert);
                 escolhe(f.edClassificacao, 0);
                 digitaPorCima(f.edNumero, QStringLiteral("rot1"));
                 sai(f.edNumero);
                 digitaPorCima(f.edNome, QStringLiteral("quarto do roteiro"));
                 f.DBNavigator1->click(Botao::Post);
                 confere(f.qyQuarto->state() == DataSetState::Browse, QStringLiteral("quarto gravado"));
                 f.DBNavigator2->click(Botao::Insert);
                 digitaPorCima(f.edDescricao, QStringLiteral("taxa do roteiro"));
                 sai(f.edDescricao);
                 digitaPorCima(f.edValor, QStringLiteral("12"));
                 f.DBNavigator2->click(Botao::Post);
                 confere(f.qyTaxa->recordCount() == 1, QStringLiteral("taxa do quarto gravada"));
                 localiza(f, QStringLiteral("nome"), QStringLiteral("ROT1"));
                 f.DBNavigator1->click(Botao::Delete);
                 f.Button1Click();
             };
         }},
        // A year's holidays generated, a season added and removed, and a day typed that is a
        // holiday already (the window shows that day alone).
        {"feriados: gerar um ano, temporada incluída e excluída, dia repetido",
         [](const Ambiente &) -> std::function<void()> {
             const int ano = umValor(QStringLiteral("select coalesce(year(max(dia)), year(curdate())) + 1 from feriado"),
                                     QStringLiteral("ano dos feriados"))
                                 .toInt();
             return [ano] {
                 TfmFeriados f;
                 f.edAno->setText(QString::number(ano));
                 f.Button2Click();
                 f.edIni->setText(QStringLiteral("10/07/%1").arg(ano));
                 f.edFim->setText(QStringLiteral("12/07/%1").arg(ano));
                 f.Button3Click();
                 f.Button4Click();
                 f.DBNavigator1->click(Botao::Insert);
                 f.edDia->setText(QStringLiteral("01/01/%1").arg(ano));
                 emit f.edDia->textEdited(f.edDia->text());
                 sai(f.edDia);
                 confere(f.qyFeriado->recordCount() == 1 && !f.qyFeriado->isEditing(), QStringLiteral("dia repetido"));
                 f.Button1Click();
             };
         }},

        // ---- users and the login
        // A user with a password, found and deleted (the last holder of the access right stays).
        {"permissão de acesso: incluir um usuário, localizar e excluir",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 criaUsuario(QString::fromLatin1(loginDoRoteiro), QString::fromLatin1(senhaDoRoteiro), false);
                 TfmAcesso f;
                 localiza(f, QStringLiteral("login"), QString::fromLatin1(loginDoRoteiro));
                 f.DBNavigator1->click(Botao::Delete);
                 confere(!f.consulta()->locate(QStringLiteral("login"), QString::fromLatin1(loginDoRoteiro)),
                         QStringLiteral("usuário excluído"));
                 f.Button1Click();
             };
         }},
        {"acesso ao sistema: login e senha",
         [](const Ambiente &) -> std::function<void()> {
             criaUsuario(QString::fromLatin1(loginDoRoteiro), QString::fromLatin1(senhaDoRoteiro), false);
             return [] {
                 entraComo([](TfmSenha &senha) {
                     digitaLoginESenha(senha);
                     senha.btConfirmaClick();
                 });
             };
         }},
        // With fingerprints on, the user's finger (enrolled in the access window) after the password.
        {"acesso ao sistema: login, senha e digital",
         [](const Ambiente &) -> std::function<void()> {
             auto configuracao = std::make_shared<Configuracao>(marca("DBCheckBox4"));
             auto sensor = std::make_shared<DedoNoSensor>();
             criaUsuario(QString::fromLatin1(loginDoRoteiro), QString::fromLatin1(senhaDoRoteiro), true);
             return [configuracao, sensor] {
                 entraComo([](TfmSenha &senha) {
                     digitaLoginESenha(senha);
                     senha.btConfirmaClick();
                 });
             };
         }},
        // With "Localizar diretamente do usuário", the finger alone finds the user.
        {"acesso ao sistema: só a digital",
         [](const Ambiente &) -> std::function<void()> {
             auto configuracao = std::make_shared<Configuracao>([](TfmConfig &janela) {
                 marca("DBCheckBox4")(janela);
                 marca("DBCheckBox5")(janela);
             });
             auto sensor = std::make_shared<DedoNoSensor>();
             criaUsuario(QString::fromLatin1(loginDoRoteiro), QString::fromLatin1(senhaDoRoteiro), true);
             return [configuracao, sensor] { entraComo([](TfmSenha &senha) { senha.IdentificaUsuario(); }); };
         }},

        // ---- shared code: the receipt, the guest's fingers, the cash box's opening
        // The receipt printed again in the layouts the check-out's does not use ("Completo"): a
        // stay with consumption, one without.
        reciboNoModelo("recibos anteriores: modelo pré-impresso, com e sem consumo", "Pré-impresso"),
        reciboNoModelo("recibos anteriores: modelo consumo com data, com e sem consumo", "Consumo com data"),
        // The guest registry's fingers of the most frequent guest, with the guests' fingerprints on.
        {"cadastro de hóspedes: digitais do hóspede mais frequente",
         [](const Ambiente &a) -> std::function<void()> {
             return [id = a.idHospedeFrequente] {
                 const auto volta = qScopeGuard([antes = dmzDados->UsaDigitalHospede] { dmzDados->UsaDigitalHospede = antes; });
                 dmzDados->UsaDigitalHospede = true;
                 PaginaDigitais pagina;
                 pagina.abre(id);
                 pagina.entra();
             };
         }},
        // A new user's cash box opened with the proposed amount, as the front desk's and the
        // restaurant's "Abrir" do.
        {"caixa do operador: abrir com o valor proposto",
         [](const Ambiente &) -> std::function<void()> {
             criaUsuario(QString::fromLatin1(loginDoRoteiro), QString::fromLatin1(senhaDoRoteiro), false);
             return [] {
                 const auto volta = qScopeGuard([antes = dmzDados->LoginAtual] { dmzDados->LoginAtual = antes; });
                 dmzDados->LoginAtual = QString::fromLatin1(loginDoRoteiro);
                 DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *valor) { valor->Button2->click(); });
                 ComandosCaixa comandos(nullptr, ComandosCaixa::Programa{}, [](bool) {});
                 confere(comandos.abre() && dmzDados->CaixaAberto, QStringLiteral("caixa aberto"));
             };
         }},
    };
}

} // namespace BenchHistorico
