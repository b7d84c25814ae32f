#include "giftorderwindow.h"

#include "ui_giftorderwindow.h"

#include "toolkit/controls.h"
#include "toolkit/visualstyle.h"
#include "toolkit/windowgeometry.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>

#include <array>

namespace lumora {

namespace {

struct OrderColumn
{
    const char* title; // UTF-8
    int width;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter;

// 1,152 pixels in all: wider than the list, which scrolls sideways.
constexpr std::array<OrderColumn, 17> kOrderColumns{{
    {"ID", 30, kLeft},
    {"订单日期", 80, kCentred},
    {"直播房间号", 73, kCentred},
    {"Lumora号", 100, kCentred},
    {"结算", 38, kCentred},
    {"天数", 38, kCentred},
    {"礼物名称", 95, kCentred},
    {"数量", 45, kCentred},
    {"中奖概率", 62, kCentred},
    {"刷礼物次数", 78, kCentred},
    {"否是自动", 60, kCentred},
    {"开始日期", 80, kCentred},
    {"结束日期", 80, kCentred},
    {"绑定ID号", 73, kCentred},
    {"刷出机率", 60, kCentred},
    {"中奖次数", 60, kCentred},
    {"备注", 100, kLeft},
}};

// The sample orders the form is laid out with; "备注" stays empty.
constexpr std::array<std::array<const char*, 16>, 2> kSampleOrders{{
    {"1", "2024-03-08", "880123", "10086001", "包月", "30", "星光棒", "10", "5%", "120", "是", "2024-03-08",
     "2024-04-07", "10086001", "3%", "6"},
    {"2", "2024-03-15", "880456", "10086002", "按天", "1", "小心心", "99", "8%", "35", "否", "2024-03-15",
     "2024-03-16", "10086002", "4%", "2"},
}};

// A report list: a header, grid lines, one line per row. Without full-row
// selection only a row's first cell can be picked and shows the highlight
// (single selection of items also keeps a header press from selecting).
void fillOrderList(QTableWidget* list)
{
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4); // one text line

    list->setColumnCount(int(kOrderColumns.size()));
    for (int column = 0; column < list->columnCount(); ++column) {
        const OrderColumn& entry = kOrderColumns[size_t(column)];
        auto* title = new QTableWidgetItem(QString::fromUtf8(entry.title));
        title->setTextAlignment(entry.alignment | Qt::AlignVCenter);
        list->setHorizontalHeaderItem(column, title);
        list->setColumnWidth(column, entry.width);
    }

    list->setRowCount(int(kSampleOrders.size()));
    for (int row = 0; row < list->rowCount(); ++row) {
        const auto& texts = kSampleOrders[size_t(row)];
        for (int column = 0; column < list->columnCount(); ++column) {
            auto* cell = new QTableWidgetItem(size_t(column) < texts.size() ? QString::fromUtf8(texts[size_t(column)])
                                                                             : QString());
            cell->setTextAlignment(kOrderColumns[size_t(column)].alignment | Qt::AlignVCenter);
            cell->setFlags(column == 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
            list->setItem(row, column, cell);
        }
    }
}

} // namespace

GiftOrderWindow::GiftOrderWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::GiftOrderWindow>())
{
    m_ui->setupUi(this);
    applyLayoutProperties(this);
    fillOrderList(m_ui->OrderList);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    setOuterSize(this, kOuterSize);
    refuseMaximise(this); // a resizable frame without a maximise box
    OnGiftWindowCreated();
}

GiftOrderWindow::~GiftOrderWindow() = default;

void GiftOrderWindow::OnGiftWindowCreated()
{
    ApplyVisualStyle(1);
}

} // namespace lumora
