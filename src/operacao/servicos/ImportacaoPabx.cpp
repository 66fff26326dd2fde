#include "servicos/ImportacaoPabx.h"
#include "servicos/ArquivoPabx.h"
#include "servicos/ArquivoTomado.h"
#include "servicos/RenomeioArquivo.h"
#include "DataSet.h"
#include "SqlTrace.h"
#include "UndecidedOperation.h"

#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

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
    : m_db(db), m_caminho(std::move(caminhoPabx)), m_pastaDados(std::move(pastaDados)), m_palavraQuarto(std::move(palavraQuarto)),
      m_trava(arquivoTrabalho() + QStringLiteral(".trava"))
{
}

QString ImportacaoPabx::prefixoTomado() const { return m_caminho + QStringLiteral(".importando.") + nomeEstacao() + u'.'; }

QString ImportacaoPabx::arquivoTrabalho() const
{
    return ArquivoPabx::pastaPropria(m_pastaDados) + QStringLiteral("importando.") + nomeEstacao();
}

QString ImportacaoPabx::arquivoProgresso() const { return arquivoTrabalho() + QStringLiteral(".lancado"); }

QString ImportacaoPabx::arquivoTomando() const
{
    return ArquivoPabx::pastaPropria(m_pastaDados) + QStringLiteral("tomando.") + nomeEstacao();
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
    const Resultado resultado = passo(saida);
    // Held from a file's first block to its last: another holder finds the file whole or done.
    if (resultado != Resultado::EmAndamento)
        m_trava.solta();
    return resultado;
}

ImportacaoPabx::Resultado ImportacaoPabx::passo(const Saida &saida)
{
    if (!ArquivoPabx::existe(arquivoTrabalho())
        && (m_caminho.isEmpty() || (!ArquivoPabx::existe(m_caminho) && !ArquivoPabx::existe(arquivoTomando()))))
        return Resultado::SemArquivo;
    const auto layout = leLayout(m_db);
    if (!layout)
        return Resultado::SemLayout;
    if (!ArquivoPabx::preparaPasta(ArquivoPabx::pastaPropria(m_pastaDados), &m_erro))
        return Resultado::Interrompida;
    // Desks of one system user share the data folder, and with it the working file, its progress
    // and the name being taken over: one of them takes and posts a file at a time.
    if (!m_trava.segura()) {
        const TravaArquivo::Pega pega = m_trava.pega(&m_erro);
        if (pega == TravaArquivo::Pega::Ocupada)
            return Resultado::EmOutraEstacao;
        if (pega == TravaArquivo::Pega::Falhou)
            return Resultado::Interrompida;
        // The other holder may have posted blocks or taken another file since this one counted.
        m_contadasAte = -1;
    }
    if (!ArquivoPabx::existe(arquivoTrabalho())) {
        const ArquivoPabx::Tomada tomada = tomaArquivo(saida);
        if (tomada != ArquivoPabx::Tomada::Tomado)
            return tomada == ArquivoPabx::Tomada::Nenhum ? Resultado::SemArquivo : Resultado::Interrompida;
    }
    if (saida.comeca)
        saida.comeca();
    return lancaBloco(*layout, saida);
}

ImportacaoPabx::Resultado ImportacaoPabx::importaTudo(const Saida &saida)
{
    Resultado r;
    do
        r = importa(saida);
    while (r == Resultado::EmAndamento);
    return r;
}

ArquivoPabx::Tomada ImportacaoPabx::tomaArquivo(const Saida &saida)
{
    using ArquivoPabx::Tomada;
    const QString marca = arquivoTomando();
    // A new file starts from its beginning.
    ::unlink(QFile::encodeName(arquivoProgresso()).constData());
    m_contadasAte = -1;
    // The file taken last is read on until it has stopped growing: the exchange may still write
    // into it through a descriptor it keeps open. The call file waits until it is done with.
    if (ArquivoPabx::existe(marca)) {
        bool acabou = false;
        const Tomada tomada = continuaTomado(saida, &acabou);
        if (!acabou)
            return tomada;
    }
    if (!ArquivoPabx::existe(m_caminho)) {
        m_renomeioRecusado.clear();
        return Tomada::Nenhum;
    }
    // Checked before the rename: a link or a second name of another file keeps its name.
    if (!ArquivoPabx::eArquivoComum(m_caminho)) {
        recusa(m_caminho, m_caminho + QStringLiteral(" não é um arquivo comum com um só nome: não é importado."), saida);
        return Tomada::Nenhum;
    }
    // A rename is atomic: the exchange's next lines go to a new file (or, through a descriptor it
    // keeps open, to the renamed one, which is read on), and when two workstations try at once
    // only one of them gets the file. Its new name is one this desk has just made, so nothing
    // planted beside the call file is ever taken for it.
    const QString tomado = ArquivoPabx::criaNomeExclusivo(prefixoTomado(), &m_erro);
    if (tomado.isEmpty())
        return Tomada::Falhou;
    if (!ArquivoTomado::marca(marca, tomado, &m_erro)) {
        ::unlink(QFile::encodeName(tomado).constData());
        return Tomada::Falhou;
    }
    if (const int erro = RenomeioArquivo::renomeia(QFile::encodeName(m_caminho), QFile::encodeName(tomado))) {
        ::unlink(QFile::encodeName(tomado).constData());
        ::unlink(QFile::encodeName(marca).constData());
        // A file gone meanwhile (another workstation took it) is no refusal.
        if (erro != ENOENT)
            recusaRenomeio(erro, saida);
        return Tomada::Nenhum;
    }
    m_renomeioRecusado.clear();
    bool acabou = false;
    return continuaTomado(saida, &acabou);
}

ArquivoPabx::Tomada ImportacaoPabx::continuaTomado(const Saida &saida, bool *acabou)
{
    using ArquivoPabx::Tomada;
    using ArquivoTomado::Estado;
    QString motivo;
    const ArquivoTomado::Passo passo = ArquivoTomado::continua(arquivoTomando(), arquivoTrabalho(), &motivo);
    *acabou = passo.estado == Estado::Acabou || passo.estado == Estado::Recusado;
    switch (passo.estado) {
    case Estado::Tomado:
        return Tomada::Tomado;
    case Estado::Falhou:
        m_erro = motivo;
        return Tomada::Falhou;
    case Estado::Recusado:
        recusa(passo.nome, motivo, saida);
        return Tomada::Nenhum;
    case Estado::Acabou:
    case Estado::Guardado:
        break;
    }
    return Tomada::Nenhum;
}

void ImportacaoPabx::recusa(const QString &caminho, const QString &motivo, const Saida &saida)
{
    const QString identidade = ArquivoPabx::identidade(caminho);
    if (m_recusados.contains(identidade))
        return;
    m_recusados.insert(identidade);
    if (saida.recusa)
        saida.recusa(motivo + QStringLiteral(" Deixado onde está."));
}

void ImportacaoPabx::recusaRenomeio(int erro, const Saida &saida)
{
    // Until the call file is taken nothing is billed: told once, and again when the error, the
    // file or its owner changes, so that whoever can fix it knows what to fix.
    const QString dono = ArquivoPabx::dono(m_caminho);
    const QString chave = ArquivoPabx::identidade(m_caminho) + u':' + QString::number(erro) + u':' + dono;
    if (chave == m_renomeioRecusado)
        return;
    m_renomeioRecusado = chave;
    if (saida.recusa)
        saida.recusa(QStringLiteral("Não foi possível tomar o arquivo do PABX %1 (%2): o arquivo é do usuário %3 e esta estação "
                                    "roda como %4. As ligações não são lançadas até que a estação possa renomeá-lo. Deixado onde está.")
                         .arg(m_caminho, QString::fromLocal8Bit(std::strerror(erro)), dono, ArquivoPabx::nomeDoUsuario(::geteuid())));
}

namespace {
// What makes two calls the same call, as a digest: a file's calls are counted without keeping them.
quint64 digestDaLigacao(const LinhaLigacao &ligacao)
{
    const QString chave = QStringList{ligacao.ramal, ligacao.data.toString(Qt::ISODate), ligacao.hora, ligacao.numero, ligacao.duracao,
                                      ligacao.valor.toDecimalText()}
                              .join(u'\x1f');
    return quint64(qHash(chave, size_t(0x5bd1e995)));
}

QStringList linhasDoBloco(const QByteArray &bloco)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    return Windows1252::paraTexto(bloco).split(quebra);
}
} // namespace

bool ImportacaoPabx::contaAte(qint64 posicao, const LayoutLigacao &layout)
{
    // The blocks already posted are counted again (nothing sent), so that the next block's
    // calls are told apart as they were the first time.
    m_vistas.clear();
    for (qint64 lido = 0; lido < posicao;) {
        QByteArray bloco;
        bool fim = false;
        if (!ArquivoPabx::leBloco(arquivoTrabalho(), lido, &bloco, &fim, &m_erro))
            return false;
        if (bloco.isEmpty())
            break;
        lido += bloco.size();
        for (const QString &linha : linhasDoBloco(bloco))
            if (const auto ligacao = LinhaLigacao::le(linha, layout))
                ++m_vistas[digestDaLigacao(*ligacao)];
    }
    m_contadasAte = posicao;
    return true;
}

qint64 ImportacaoPabx::progresso() const
{
    QByteArray texto;
    QString erro;
    if (!ArquivoPabx::existe(arquivoProgresso()) || !ArquivoPabx::le(arquivoProgresso(), &texto, &erro))
        return 0;
    bool ok = false;
    const qint64 posicao = texto.trimmed().toLongLong(&ok);
    return ok && posicao > 0 ? posicao : 0;
}

ImportacaoPabx::Resultado ImportacaoPabx::lancaBloco(const LayoutLigacao &layout, const Saida &saida)
{
    const QString trabalho = arquivoTrabalho();
    const qint64 inicio = progresso();
    if (m_contadasAte != inicio && !contaAte(inicio, layout))
        return Resultado::Interrompida;
    QByteArray bloco;
    bool fim = false;
    if (!ArquivoPabx::leBloco(trabalho, inicio, &bloco, &fim, &m_erro))
        return Resultado::Interrompida;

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

    struct Linha {
        QString texto;
        std::optional<LinhaLigacao> ligacao;
        int ocorrencia = 0;
    };
    QList<Linha> linhas;
    for (const QString &texto : linhasDoBloco(bloco)) {
        if (texto.trimmed().isEmpty())
            continue;
        Linha linha{texto, LinhaLigacao::le(texto, layout)};
        if (linha.ligacao)
            linha.ocorrencia = ++m_vistas[digestDaLigacao(*linha.ligacao)];  // the same call twice in one file is two calls
        linhas << linha;
    }
    m_contadasAte = -1;  // counted again unless the block is done

    // The block's calls in one transaction; a line the server refuses by its own values (an
    // amount no column holds) is undone alone and set aside. A server that is gone or busy fails
    // every line alike: the whole block waits.
    QStringList log, deLado;
    int lancadas = 0, comandos = 0;
    DatabaseError erro;
    {
        SqlTrace::Quiet quieto;
        const LostCommit::InBackground importa;  // a person's undecided operation is told in its window
        erro = Transaction::run(m_db, [&]() -> DatabaseError {
            log.clear(), deLado.clear(), lancadas = 0;
            for (const Linha &linha : linhas) {
                QStringList daLigacao;
                if (linha.ligacao) {
                    const DatabaseError e = Transaction::run(m_db, [&] { return lanca(*linha.ligacao, linha.ocorrencia, lucro, daLigacao); });
                    if (!e.isValid()) {
                        log << daLigacao;
                        ++lancadas;
                        continue;
                    }
                    if (paraNaFalha(e))
                        return e;
                }
                deLado << linha.texto;
                log << QString() << QStringLiteral("Linha não importada, guardada em ") + arquivoRejeitadas() + QStringLiteral(": ") + linha.texto;
            }
            return DatabaseError();
        });
        comandos = quieto.statements();
    }
    SqlTrace::statement(QStringLiteral("-- importação do PABX: %1 linhas de %2 a partir do byte %3, %4 lançadas (%5 comandos)")
                            .arg(linhas.size())
                            .arg(trabalho)
                            .arg(inicio)
                            .arg(lancadas)
                            .arg(comandos));
    if (erro.isValid()) {
        m_erro = DataSet::errorText(erro);
        return Resultado::Interrompida;
    }
    // Set aside before the block is marked done: a stop in between keeps a line twice there,
    // never loses it.
    if (!deLado.isEmpty()) {
        QByteArray bytes;
        for (const QString &linha : deLado)
            bytes += Windows1252::deTexto(linha) + "\r\n";
        if (!ArquivoPabx::acrescenta(arquivoRejeitadas(), bytes, &m_erro))
            return Resultado::Interrompida;
    }
    if (saida.registra && !log.isEmpty())
        saida.registra(log);

    if (!fim) {
        const qint64 ate = inicio + bloco.size();
        if (!ArquivoPabx::substitui(arquivoProgresso(), QByteArray::number(ate), &m_erro))
            return Resultado::Interrompida;
        m_contadasAte = ate;
        return Resultado::EmAndamento;
    }
    // The file is done: it stays as the copy of the last file taken over (a rename replaces
    // whatever had that name, a link included, without following it).
    if (::rename(QFile::encodeName(trabalho).constData(), QFile::encodeName(copiaUltimoArquivo()).constData()) != 0)
        QFile::remove(trabalho);
    ::unlink(QFile::encodeName(arquivoProgresso()).constData());
    m_vistas.clear();
    return Resultado::Concluida;
}

bool ImportacaoPabx::paraNaFalha(const DatabaseError &erro) const { return Sql::isToldInUsersWords(erro) || !m_db.isOpen(); }

DatabaseError ImportacaoPabx::lanca(const LinhaLigacao &ligacao, int ocorrencia, Percentual lucro, QStringList &log)
{
    log.clear();
    const QString ramal = ligacao.ramal.left(larguraTexto);
    const QString numero = ligacao.numero.left(larguraTexto);
    const QString data = ligacao.data.toString(QStringLiteral("yyyy-MM-dd"));

    // Stored already (an import interrupted after this line, or the same file again): each
    // occurrence of a call has a row of its own, found by the table's unique key.
    SqlQuery ja(m_db, QStringLiteral("select 1 from ligacoes where Ramal = :PRamal and Data = :PData and Hora = :PHora "
                                     "and Numero = :PNumero and Duracao = :PDuracao and Valor = :PValor and Ocorrencia = :POcorrencia"));
    ja.bind(QStringLiteral("PRamal"), ramal).bind(QStringLiteral("PData"), data).bind(QStringLiteral("PHora"), ligacao.hora);
    ja.bind(QStringLiteral("PNumero"), numero).bind(QStringLiteral("PDuracao"), ligacao.duracao);
    ja.bind(QStringLiteral("PValor"), ligacao.valor.toVariant()).bind(QStringLiteral("POcorrencia"), ocorrencia);
    if (!ja.exec())
        return ja.error();
    if (ja.next())
        return {};

    SqlQuery insere(m_db, QStringLiteral("insert into ligacoes (Ramal, Data, Hora, Numero, Valor,Duracao,Ocorrencia)\n"
                                         " values (:PRamal, :PData, :PHora, :PNumero, :PValor,:PDuracao,:POcorrencia)"));
    insere.bind(QStringLiteral("PRamal"), ramal).bind(QStringLiteral("PData"), data).bind(QStringLiteral("PHora"), ligacao.hora);
    insere.bind(QStringLiteral("PNumero"), numero).bind(QStringLiteral("PValor"), ligacao.valor.toVariant());
    insere.bind(QStringLiteral("PDuracao"), ligacao.duracao).bind(QStringLiteral("POcorrencia"), ocorrencia);
    if (!insere.exec()) {
        // Another desk stored the same call between the check and the insert (the insert waited
        // for its commit): it is that desk's to charge.
        if (insere.error().code == QLatin1String("1062"))
            return {};
        return insere.error();
    }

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
