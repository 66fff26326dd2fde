/*
 * Registry form for payment forms, over its own query ordered by description. An empty table is
 * seeded with the system's four forms in one transaction and then reread. Deletion is refused for
 * any row whose apagar is not "S", before the previous delete handler runs. Rows added here get
 * "S" on insert, so only those rows can be deleted.
 */
#include "TfmFormaPgto.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "ModuloDados.h"

#include <QLineEdit>

namespace {
const QString sqlLista = QStringLiteral("select * from formapagamento order by descricao");
}

const QStringList &TfmFormaPgto::formasDoSistema()
{
    static const QStringList formas{QStringLiteral("DINHEIRO"), QStringLiteral("CARTÃO"), QStringLiteral("CHEQUE"),
                                    QStringLiteral("FATURA")};
    return formas;
}

TfmFormaPgto::TfmFormaPgto(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Forma de pagamento"), parent)
{
    setObjectName(QStringLiteral("fmFormaPgto"));
    qyForma = new DataSet(ModuloDados::atual()->database(), sqlLista, this);
    edDescricao = FieldBinding::newLineEdit(this, QStringLiteral("edDescricao"), qyForma, QStringLiteral("descricao"), FieldBinding::Case::Upper);
    adicionaCampo(QStringLiteral("Descrição"), edDescricao);

    defineConsulta(qyForma, sqlLista);
    defineLocalizar({QStringLiteral("idformapag:idformapag:N,descricao:Descricao:S"), QStringLiteral("formapagamento"),
                     QStringLiteral("descricao"), QStringLiteral("idformapag"),
                     QStringLiteral("select * from formapagamento where idformapag = :pidformapag"), QStringLiteral("pidformapag")});
    auditaExclusao([](DataSet &ds) {
        return QStringLiteral("Exclusão da forma de pagamento ") + ds.field(QStringLiteral("descricao")).asString();
    });
    // The system's rows are refused before anything is asked.
    qyForma->beforeDelete = [padrao = qyForma->beforeDelete](DataSet &ds) {
        // A null apagar also counts as not "S" and is refused.
        if (ds.field(QStringLiteral("apagar")).asString() != QLatin1String("S")) {
            Messages::show({QStringLiteral("Registro Do Sistema , Não Pode Ser Excluido"), QStringLiteral("Vesquim"),
                            Messages::Icon::None, Messages::Buttons::Ok});
            throw Abort();
        }
        // padrao is whatever beforeDelete held when this lambda was built, so earlier handlers run
        // after the check.
        if (padrao)
            padrao(ds);
    };

    abre();
    // Seeding requires an open, empty query, and refresh then brings the four new rows into it.
    if (qyForma->isOpen() && qyForma->isEmpty()) {
        criaFormasDoSistema();
        qyForma->refresh();
    }
}

void TfmFormaPgto::criaFormasDoSistema()
{
    // All four or none: a half-seeded table would never be completed, since seeding needs it empty.
    const QSqlDatabase db = ModuloDados::atual()->database();
    Transaction transacao(db);
    for (const QString &forma : formasDoSistema()) {
        // On the first failed insert, the function returns without commit and leaves the
        // transaction uncommitted.
        if (!SqlQuery(db, QStringLiteral("insert into formapagamento (descricao) values (:pdescricao)"))
                 .bind(QStringLiteral("pdescricao"), forma)
                 .execOrReport())
            return;
    }
    transacao.commit();
}

void TfmFormaPgto::aposIncluir(DataSet &ds)
{
    // Marks the user's own rows as deletable.
    ds.field(QStringLiteral("apagar")).setValue(QStringLiteral("S"));
    edDescricao->setFocus();
}
