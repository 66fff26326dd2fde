/*
 * Holds the fixed list of user rights as group, caption and permisso column, built once on first
 * call and returned by reference. TfmAcesso walks the list in order to create a group box the
 * first time each group appears and a bound check box for each right. Also formats a room's word
 * as a caption.
 */
#include "usuarios/DireitosUsuario.h"

const std::vector<DireitoUsuario> &DireitosUsuario()
{
    // A function-local static: it is built once, on the first call (thread-safely under C++11),
    // and later calls return the same vector.
    static const std::vector<DireitoUsuario> direitos = [] {
        // The third entry is the permisso column as written in the table, mixed case included; the
        // row order is the order the check boxes appear in.
        const char *const tabela[][3] = {
            {"Cadastro", "Classificações", "cclassificacao"},
            {"Cadastro", "Quartos", "cquarto"},
            {"Cadastro", "Hóspedes", "chospede"},
            {"Cadastro", "Fornecedores", "cfornecedor"},
            {"Cadastro", "Alíquotas", "caliquota"},
            {"Cadastro", "Forma de pagamento", "cformapag"},
            {"Cadastro", "Cartão de crédito", "ccartao"},
            {"Cadastro", "Feriados e temporadas", "cferiados"},
            {"Cadastro", "Restaurante", "crestaurante"},
            {"Cadastro", "Produtos", "cproduto"},
            {"Cadastro", "Despesas", "cdespesa"},
            {"Cadastro", "Desconto de fidelidade", "cdescontofid"},
            {"Relatório", "Preços", "rpreco"},
            {"Relatório", "Hóspedes", "rhospede"},
            {"Relatório", "Caixa geral", "rcaixa"},
            {"Relatório", "Estoque", "restoque"},
            {"Relatório", "Fornecedores", "rfornecedor"},
            {"Relatório", "Planos de contas", "rplanoconta"},
            {"Relatório", "Tarifas - PABX", "rtarifa"},
            {"Relatório", "Anormalidades", "ranormalidade"},
            {"Relatório", "Despesas", "rdespesa"},
            {"Relatório", "Quartos", "rquarto"},
            {"Relatório", "Seleção de contas", "rselecaocontas"},
            {"Configurações", "Configurações gerais", "cogerais"},
            {"Configurações", "Formato de importação", "coformimporta"},
            {"Configurações", "Tarifas - PABX", "cotarifas"},
            {"Configurações", "Formato de captura", "coformcaptura"},
            {"Utilitários", "Exclusão de movimentos", "uexclusaomov"},
            {"Utilitários", "Permissão de acesso", "ufuncionario"},
            {"Operações", "Incluir", "incluir"},
            {"Operações", "Excluir", "excluir"},
            {"Faturamento", "Contas a receber", "fcontareceber"},
            {"Faturamento", "Contas a pagar", "fcontapagar"},
            {"Faturamento", "Transferência entre contas", "ftransferencia"},
            {"Faturamento", "Caixa", "fcaixa"},
            {"Faturamento", "Abrir caixa", "fabrircaixa"},
            {"Faturamento", "Fechar caixa", "ffecharcaixa"},
            {"Faturamento", "Reforço do caixa", "freforcocaixa"},
            {"Hospedagem", "Pré-reserva", "hprereserva"},
            {"Hospedagem", "Reserva", "hreserva"},
            {"Hospedagem", "Check-in", "hcheckin"},
            {"Hospedagem", "Mapa", "hmapa"},
            {"Hospedagem", "Alterar", "halterar"},
            {"Hospedagem", "Cancelar", "hcancelar"},
            {"Hospedagem", "Desconto", "desconto"},
            {"Hospedagem", "Cortesia", "CortesiaP"},
            {"Hospedagem", "Excluir Consumo", "DescontoP"},
            {"Hospedagem", "Alterar Preço", "AlteraPreco"},
            {"Hospedagem", "Preço Items Do Consumo", "AltPrecoConsumo"},
        };
        std::vector<DireitoUsuario> lista;
        for (const auto &linha : tabela)
            lista.push_back({QString::fromUtf8(linha[0]), QString::fromUtf8(linha[1]), QString::fromLatin1(linha[2])});
        return lista;
    }();
    return direitos;
}

QString LegendaQuarto(const QString &descricaoQuarto)
{
    // An empty description comes back empty, and TfmAcesso then keeps the rights' own captions.
    if (descricaoQuarto.isEmpty())
        return descricaoQuarto;
    // Example: "APARTAMENTO" becomes "Apartamento"; a description longer than 31 characters is cut
    // to its first 31.
    return descricaoQuarto.left(1).toUpper() + descricaoQuarto.mid(1, 30).toLower();
}
