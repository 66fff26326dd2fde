#include "servicos/ImportacaoPabx.h"
#include "servicos/ArquivoPabx.h"
#include "DataSet.h"
#include "UndecidedOperation.h"

#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>

#include <cstdio>

namespace {
constexpr int larguraTexto = 50;  // ligacoes.Ramal, ligacoes.Numero, consumo.descricao

// A workstation's own suffix: only letters and digits of its name reach the file name.
QString nomeEstacao()
{
    QString nome = QSysInfo::machineHostName();
    nome.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
    return nome.isEmpty() ? QStringLiteral("estacao") : nome;
}
} // namespace

ImportacaoPabx::ImportacaoPabx(QSqlDatabase db, QString caminhoPabx, QString pastaDados, QString palavraQuarto)
    : m_db(db), m_caminho(std::move(caminhoPabx)), m_pastaDados(std::move(pastaDados)), m_palavraQuarto(std::move(palavraQuarto))
{
}

QString ImportacaoPabx::arquivoTomado() const { return m_caminho + u'.' + nomeEstacao() + QStringLiteral(".importando"); }

QString ImportacaoPabx::arquivoTrabalho() const
{
    return ArquivoPabx::pastaPropria(m_pastaDados) + QStringLiteral("importando.") + nomeEstacao();
}

QString ImportacaoPabx::arquivoRejeitadas() const { return ArquivoPabx::pastaPropria(m_pastaDados) + QStringLiteral("rejeitadas.txt"); }

QString ImportacaoPabx::copiaUltimoArquivo() const
{
    const QString copia = m_pastaDados + QStringLiteral("LOGIMP.LOG");
    return QFileInfo(copia).absoluteFilePath().compare(QFileInfo(m_caminho).absoluteFilePath(), Qt::CaseInsensitive) == 0
               ? m_pastaDados + QStringLiteral("TEMP.LOG")
               : copia;
}

std::optional<LayoutLigacao> ImportacaoPabx::leLayout(QSqlDatabase db)
{
    SqlQuery q(db, QStringLiteral("select * from importatxt"));
    if (!q.exec() || !q.next())
        return std::nullopt;
    LayoutLigacao layout;
    for (int c = 0; c < LayoutLigacao::Total; ++c) {
        const auto campo = LayoutLigacao::Campo(c);
        bool okPosicao = false, okTamanho = false;
        layout.posicao[c] = q.value(LayoutLigacao::colunaPosicao(campo)).toString().trimmed().toInt(&okPosicao);
        layout.tamanho[c] = q.value(LayoutLigacao::colunaTamanho(campo)).toString().trimmed().toInt(&okTamanho);
        if (!okPosicao || !okTamanho)
            return std::nullopt;
    }
    return layout;
}

ImportacaoPabx::Resultado ImportacaoPabx::importa(const Saida &saida)
{
    m_erro.clear();
    const QString trabalho = arquivoTrabalho();
    const QString tomado = arquivoTomado();
    const bool pendente = ArquivoPabx::existe(trabalho);
    if (!pendente && (m_caminho.isEmpty() || (!ArquivoPabx::existe(m_caminho) && !ArquivoPabx::existe(tomado))))
        return Resultado::SemArquivo;
    const auto layout = leLayout(m_db);
    if (!layout)
        return Resultado::SemLayout;
    if (!ArquivoPabx::preparaPasta(ArquivoPabx::pastaPropria(m_pastaDados), &m_erro))
        return Resultado::Interrompida;
    if (!pendente) {
        // A rename is atomic: the exchange's next lines go to a new file, and when two
        // workstations try at once only one of them gets the file. The name taken over is left
        // only by a desk stopped before its copy: it is taken as the call file would be.
        if (!ArquivoPabx::existe(tomado)) {
            if (!ArquivoPabx::eArquivoComum(m_caminho)) {
                m_erro = m_caminho + QStringLiteral(" não é um arquivo comum: não é importado.");
                return Resultado::Interrompida;
            }
            if (::rename(QFile::encodeName(m_caminho).constData(), QFile::encodeName(tomado).constData()) != 0)
                return Resultado::SemArquivo;
        }
        if (ArquivoPabx::toma(tomado, trabalho, &m_erro) != ArquivoPabx::Tomada::Tomado)
            return m_erro.isEmpty() ? Resultado::SemArquivo : Resultado::Interrompida;
    }
    if (saida.comeca)
        saida.comeca();

    QByteArray conteudo;
    if (!ArquivoPabx::le(trabalho, &conteudo, &m_erro))
        return Resultado::Interrompida;
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    const QStringList linhas = Windows1252::paraTexto(conteudo).split(quebra);
    Percentual lucro;
    {
        SqlQuery q(m_db, QStringLiteral("Select lucroligacoes from config limit 1"));
        if (!q.exec()) {
            m_erro = DataSet::errorText(q.error());
            return Resultado::Interrompida;
        }
        if (q.next())
            lucro = Percentual::fromVariant(q.value(0));
    }

    QHash<QString, int> vistas;  // the same call twice in one file is two calls
    for (const QString &linha : linhas) {
        if (linha.trimmed().isEmpty())
            continue;
        const auto ligacao = LinhaLigacao::le(linha, *layout);
        if (!ligacao) {
            if (!deixaDeLado(linha, saida))
                return Resultado::Interrompida;
            continue;
        }
        const QString chave = QStringList{ligacao->ramal, ligacao->data.toString(Qt::ISODate), ligacao->hora, ligacao->numero,
                                          ligacao->duracao, ligacao->valor.toDecimalText()}
                                  .join(u'\x1f');
        const int ocorrencia = ++vistas[chave];
        QStringList log;
        const LostCommit::InBackground importa;  // a person's undecided operation is told in its window
        const DatabaseError erro = Transaction::run(m_db, [&] { return lanca(*ligacao, ocorrencia, lucro, log); });
        if (erro.isValid()) {
            // A server that is gone or busy fails every line alike: the working file waits. A
            // line the server refuses by its own values (an amount no column holds) is set aside.
            if (paraNaFalha(erro)) {
                m_erro = DataSet::errorText(erro);
                return Resultado::Interrompida;
            }
            if (!deixaDeLado(linha, saida))
                return Resultado::Interrompida;
            continue;
        }
        if (saida.registra && !log.isEmpty())
            saida.registra(log);
    }

    // The file is done: it stays as the copy of the last file taken over (a rename replaces
    // whatever had that name, a link included, without following it).
    if (::rename(QFile::encodeName(trabalho).constData(), QFile::encodeName(copiaUltimoArquivo()).constData()) != 0)
        QFile::remove(trabalho);
    return Resultado::Concluida;
}

bool ImportacaoPabx::paraNaFalha(const DatabaseError &erro) const { return Sql::isToldInUsersWords(erro) || !m_db.isOpen(); }

DatabaseError ImportacaoPabx::lanca(const LinhaLigacao &ligacao, int ocorrencia, Percentual lucro, QStringList &log)
{
    log.clear();
    const QString ramal = ligacao.ramal.left(larguraTexto);
    const QString numero = ligacao.numero.left(larguraTexto);
    const QString data = ligacao.data.toString(QStringLiteral("yyyy-MM-dd"));

    // Stored already (an import interrupted after this line, or the same file again).
    SqlQuery ja(m_db, QStringLiteral("select count(*) from ligacoes where Ramal = :PRamal and Data = :PData and Hora = :PHora "
                                     "and Numero = :PNumero and Duracao = :PDuracao and Valor = :PValor"));
    ja.bind(QStringLiteral("PRamal"), ramal).bind(QStringLiteral("PData"), data).bind(QStringLiteral("PHora"), ligacao.hora);
    ja.bind(QStringLiteral("PNumero"), numero).bind(QStringLiteral("PDuracao"), ligacao.duracao);
    ja.bind(QStringLiteral("PValor"), ligacao.valor.toVariant());
    if (!ja.exec())
        return ja.error();
    if (ja.next() && ja.value(0).toInt() >= ocorrencia)
        return {};

    SqlQuery insere(m_db, QStringLiteral("insert into ligacoes (Ramal, Data, Hora, Numero, Valor,Duracao)\n"
                                         " values (:PRamal, :PData, :PHora, :PNumero, :PValor,:PDuracao)"));
    insere.bind(QStringLiteral("PRamal"), ramal).bind(QStringLiteral("PData"), data).bind(QStringLiteral("PHora"), ligacao.hora);
    insere.bind(QStringLiteral("PNumero"), numero).bind(QStringLiteral("PValor"), ligacao.valor.toVariant());
    insere.bind(QStringLiteral("PDuracao"), ligacao.duracao);
    if (!insere.exec())
        return insere.error();

    const Money total = ligacao.valorComLucro(lucro);
    const QString palavra = m_palavraQuarto.toUpper();
    const auto ramalQuarto = ligacao.ramalNumerico();
    if (ramalQuarto) {
        // The stay is locked so that a check-out at another desk waits for this charge. The room
        // of the extension first, then its open stay by room and state: through the state index
        // alone the server reads every open stay of the hotel.
        SqlQuery estadia(m_db, QStringLiteral("select q.nome, h.idquarto, h.idhospede, h.cnthospedagem from hospedagem h\n"
                                              " force index (ix_hospedagem_idquarto_status)\n"
                                              " inner join quarto q on q.idquarto = h.idquarto\n"
                                              "where q.ramal = :pramal and h.status = 'A' order by h.cnthospedagem limit 1 for update"));
        estadia.bind(QStringLiteral("pramal"), *ramalQuarto);
        if (!estadia.exec())
            return estadia.error();
        if (estadia.next()) {
            SqlQuery consumo(m_db, QStringLiteral("INSERT INTO consumo (quantidade, unitario, total, data, \n"
                                                  " cnthospedagem, idquarto, idhospede, tipo, descricao,duracaoligacao,custoligacao) VALUES (\n"
                                                  " :pquantidade, :punitario, :ptotal, :pdata, \n"
                                                  " :pcnthospedagem, :pidquarto, :pidhospede, :ptipo, :pdescricao, :pduracao, :pcustoligacao)"));
            consumo.bind(QStringLiteral("pquantidade"), 1).bind(QStringLiteral("punitario"), total.toVariant());
            consumo.bind(QStringLiteral("ptotal"), total.toVariant()).bind(QStringLiteral("pdata"), data + u' ' + ligacao.hora);
            consumo.bind(QStringLiteral("pcnthospedagem"), estadia.value(3)).bind(QStringLiteral("pidquarto"), estadia.value(1));
            consumo.bind(QStringLiteral("pidhospede"), estadia.value(2)).bind(QStringLiteral("ptipo"), QStringLiteral("TELEFONIA"));
            consumo.bind(QStringLiteral("pdescricao"), (QStringLiteral("Lig. ") + numero).left(larguraTexto));
            consumo.bind(QStringLiteral("pduracao"), ligacao.duracao).bind(QStringLiteral("pcustoligacao"), ligacao.valor.toVariant());
            if (!consumo.exec())
                return consumo.error();
            log = QStringList{QString(), linhaImportada(ligacao, total),
                              QStringLiteral("     LANÇADA NOS ITENS DE CONSUMO DO ") + palavra + u' ' + estadia.value(0).toString()};
            return {};
        }
    }
    QString quarto;
    if (ramalQuarto) {
        SqlQuery q(m_db, QStringLiteral("select nome from quarto where ramal = :pramal limit 1"));
        q.bind(QStringLiteral("pramal"), *ramalQuarto);
        if (!q.exec())
            return q.error();
        if (q.next())
            quarto = q.value(0).toString();
    }
    log = QStringList{QString(), linhaImportada(ligacao, total),
                      QStringLiteral("     ") + palavra + u' ' + quarto + QStringLiteral(" DESOCUPADO. NÃO LANÇADO NOS ITENS DE CONSUMO")};
    return {};
}

QString ImportacaoPabx::linhaImportada(const LinhaLigacao &ligacao, Money total) const
{
    const QString separador = QStringLiteral("  -  ");
    return QStringLiteral("Ligação importada: ") + ligacao.ramal + separador + ligacao.cidade + separador + ligacao.numero + separador
           + ligacao.hora + separador + QStringLiteral("R$ ") + total.toUserText();
}

bool ImportacaoPabx::deixaDeLado(const QString &linha, const Saida &saida)
{
    if (!ArquivoPabx::acrescenta(arquivoRejeitadas(), Windows1252::deTexto(linha) + "\r\n", &m_erro))
        return false;
    if (saida.registra)
        saida.registra({QString(), QStringLiteral("Linha não importada, guardada em ") + arquivoRejeitadas() + QStringLiteral(": ") + linha});
    return true;
}
