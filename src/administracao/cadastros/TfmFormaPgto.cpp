/*
 * Edits payment forms on its own qyForma, ordered by description, with a single upper-case
 * description box. Each deletion is audited with the description in its text. A beforeDelete
 * wrapper refuses rows whose apagar is not "S". Since aposIncluir writes "S" on rows added here,
 * only those can be deleted.
 */
#include "cadastros/TfmFormaPgto.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"

#include <QLineEdit>

namespace {
const QString sqlFormasPagamento = QStringLiteral("select * from formapagamento order by descricao");
}

TfmFormaPgto::TfmFormaPgto(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Forma de pagamento"), parent)
{
    setObjectName(QStringLiteral("fmFormaPgto"));
    qyForma = new DataSet(ModuloDados::atual()->database(), sqlFormasPagamento, this);
    edDescricao = FieldBinding::newLineEdit(this, QStringLiteral("edDescricao"), qyForma, QStringLiteral("descricao"), FieldBinding::Case::Upper);
    adicionaCampo(QStringLiteral("Descrição"), edDescricao);

    defineConsulta(qyForma, sqlFormasPagamento);
    defineLocalizar({QStringLiteral("idformapag:idformapag:N,descricao:Descricao:S"), QStringLiteral("formapagamento"),
                     QStringLiteral("descricao"), QStringLiteral("idformapag"),
                     QStringLiteral("select * from formapagamento where idformapag = :pidformapag"), QStringLiteral("pidformapag")});
    auditaExclusao([](DataSet &ds) {
        return QStringLiteral("Exclusão da forma de pagamento ") + ds.field(QStringLiteral("descricao")).asString();
    });
    // The system's rows are refused before anything is asked.
    qyForma->beforeDelete = [padrao = qyForma->beforeDelete](DataSet &ds) {
        // Any value other than exactly "S", null included, is refused. Throwing Abort stops the
        // delete before the earlier handler, kept in padrao, can run.
        if (ds.field(QStringLiteral("apagar")).asString() != QLatin1String("S")) {
            Messages::show({QStringLiteral("Registro Do Sistema , Não Pode Ser Excluido"), QStringLiteral("Vesquim"),
                            Messages::Icon::None, Messages::Buttons::Ok});
            throw Abort();
        }
        // padrao is whatever beforeDelete held when this wrapper was installed; a handler assigned
        // later would replace the wrapper itself.
        if (padrao)
            padrao(ds);
    };

    abre();
}

void TfmFormaPgto::aposIncluir(DataSet &ds)
{
    ds.field(QStringLiteral("apagar")).setValue(QStringLiteral("S"));
    edDescricao->setFocus();
}
