# Writes the withdrawal windows' and the reward-pocket window's templates: the red packet (closed
# with its gold seal, opened with the coupons got, the progress toward the first withdrawal and the
# balance), the withdrawal window with its product grid and cell, the bind-WeChat and bind-ID
# windows and the withdrawal success window. Their pictures come from artgen (UI/CashWithdraw/).
#   python3 tools/uitemplates/cash_windows.py content
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
CW = "Assets/Res/AssetBundle/FolderBundle/UI/CashWithdraw/"
UI = "Assets/Res/AssetBundle/FolderBundle/UI/"
YA = UI + "YoungAge/"
GW = UI + "GuideWindow/"
GOLD = "#FFE27A"
CREAM = "#FFF6E3"
INK = "#7A2A12"
SOFT = "#B0624A"
RED = "#E0314A"

def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))

def sliced(name, **kw):
    return img(CW + name + ".png", kind=1, **kw)

def panel_view():
    return {"type": "Engine.UIView", "showDuration": 0.28, "hideDuration": 0.2,
            "startScale": [0.8, 0.8, 1], "startHidden": True}

def label(name, x, y, w, h, text, size, color="#FFFFFF", bold=True, align=4, wrap=False):
    t = txt(text, size, color, align=align, bold=bold)
    if wrap: t["horizontalOverflow"] = 0
    return node(name, [local(x, y, w, h), t])

def button(name, x, y, w, h, sprite, text, size=50, color="#FFFFFF", active=True, folder=CW):
    children = [label("Txt_" + name.lstrip("_").replace("Btn_", ""), 0, 4, w - 40, h - 30, text, size, color)] if text else []
    return node(name, [local(x, y, w, h), img(folder + sprite + ".png", kind=1, raycast=True), btn()],
                children, active=active)

def close_button(x, y, active):
    return node("Btn_Close", [local(x, y, 100, 100), img(CW + "CloseRound.png", raycast=True), btn()],
                active=active)

def dim(name="Img_Dim", button=False):
    comps = [stretch(), img(color="#1A0508C0", raycast=True)]
    if button: comps.append({"type": "Engine.Button", "transition": 0})
    return node(name, comps)

def filled(name, x, y, w, h, fill):
    c = img(CW + "ProgressFill.png", kind=3, fillMethod=0, fillOrigin=0, fillAmount=fill)
    return node(name, [local(x, y, w, h), c])

def window(name, children, objects):
    tree = {"name": name, "components": [stretch(), {"type": "Engine.CanvasGroup"}],
            "children": children}
    p = paths(tree)
    tree["components"].append({"type": "Pellimorne.App." + name, "m_UIType": 4, "cameraKey": "",
                               "m_PosZ": 0, "m_objectList": [p[n] for n in objects]})
    return tree

# ---- the reward pocket ------------------------------------------------------------------------
closed = node("Go_RedPocket", [local(0, 120, 620, 800)], [
    node("Img_Packet", [stretch(), img(CW + "PacketClosed.png")]),
    label("Txt_From", 0, 300, 520, 60, "幸运红包", 44, GOLD),
    label("Txt_Title", 0, 210, 560, 110, "恭喜获得红包", 72, GOLD),
    label("Txt_Hint", 0, -60, 520, 60, "看视频 开红包", 42, "#FFE9C0", bold=False),
    node("Btn_Open", [local(0, -200, 250, 250), img(CW + "OpenSeal.png", raycast=True), btn()]),
    node("Go_dianjianniu", [local(120, -330, 170, 170), img(GW + "HandTopLeft.png")]),
])
opened = node("Go_GetMoney", [local(0, 120, 640, 760)], [
    node("Img_Rays", [local(0, 80, 900, 900), img(CW + "GoldRays.png")]),
    node("Img_Packet", [stretch(), img(CW + "PacketOpen.png")]),
    label("Txt_Got", 0, 200, 440, 60, "恭喜获得", 46, "#C0301C"),
    node("Img_Coupon", [local(-150, 70, 132, 100), img(CW + "Coupon.png")]),
    label("Txt_GetMoney", 40, 74, 300, 130, "0", 120, "#E0314A", align=4),
    label("Txt_Unit", 0, -30, 440, 56, "红包券已存入账户", 36, SOFT, bold=False),
])
progress = node("Go_Progress", [local(0, -420, 860, 300), sliced("InnerCard")], [
    label("Txt_ProcessTitle", 0, 96, 760, 52, "距离下次提现", 38, INK),
    node("Img_ProcessBg", [local(0, 30, 640, 48), sliced("ProgressTrack")]),
    filled("Img_Process", 0, 30, 630, 40, 0),
    label("Txt_Process", 0, 31, 600, 44, "", 32, INK),
    label("Txt_AccountMoney", 0, -34, 760, 48, "当前余额≈元", 34, SOFT, bold=False),
    button("Btn_OpenWindows", 0, -104, 420, 110, "ButtonGold", "去提现", 48, "#8A3A00"),
])
take_it = window("GetMoneyTakeItWindow", [
    dim(),
    node("Go_Panel", [local(0, 60, 1000, 1500), panel_view()], [
        closed, opened, progress,
        node("Btn_Back", [local(0, -640, 420, 70), btn(), img(color="#00000000", raycast=True)],
             [label("Txt_Back", 0, 0, 420, 60, "继续游戏", 38, "#FFE9C0", bold=False)]),
        node("Btn_WatchAds", [local(0, 0, 10, 10), btn()], active=False),
        close_button(420, 560, False),
    ]),
], ["Btn_Back", "Btn_Close", "Btn_Open", "Btn_OpenWindows", "Btn_WatchAds", "Go_GetMoney",
    "Go_Panel", "Go_RedPocket", "Go_dianjianniu", "Img_Process", "Txt_AccountMoney",
    "Txt_GetMoney", "Txt_Process"])

# ---- the withdrawal window and its cell ---------------------------------------------------------
CELL_W, CELL_H = 860, 230
cell = node("Cell", [local(0, 0, CELL_W, CELL_H), sliced("CellCard"),
                     {"type": "Pellimorne.App.GetMoneyWatchAds_GridCell"}], [
    node("Img_Tag", [local(-300, 0, 210, 160), img(CW + "PriceTag.png")], [
        label("_price", -6, 10, 190, 90, "0.3元", 56, GOLD),
        label("Txt_Cash", -6, -44, 190, 40, "现金红包", 26, "#FFE9C0", bold=False),
    ]),
    label("_priceDesc", 20, 56, 380, 50, "消耗3000红包券", 34, INK, align=3),
    node("Img_ProcessBg", [local(20, -6, 380, 40), sliced("ProgressTrack")]),
    filled("_process", 20, -6, 372, 34, 0),
    label("_processTxt", 20, -5, 360, 36, "0/3000", 26, INK),
    label("Txt_Rule", 20, -62, 380, 40, "每日提现次数有限", 24, SOFT, bold=False, align=3),
    button("_getMoney", 310, 0, 200, 96, "ButtonGold", "提现", 40, "#8A3A00", active=False),
    button("_watchAds", 310, 0, 200, 96, "ButtonGreen", "看视频", 36, active=False),
    node("_cantGetMoney", [local(310, 0, 200, 96), sliced("ButtonGrey")],
         [label("Txt_Locked", 0, 4, 180, 60, "未解锁", 36, "#FFFFFF")], active=False),
    node("_hasTaken", [local(310, 0, 170, 170), img(CW + "StampTaken.png")], active=False),
], active=False)
grid = node("Go_GridView", [local(0, -160, 900, 980),
    {"type": "Engine.ScrollRect", "horizontal": False, "movementType": 2,
     "content": "Go_Panel/Go_GridView/Content"},
    img(color="#FFFFFF01", raycast=True), {"type": "Engine.Mask", "showMaskGraphic": False},
    {"type": "Pellimorne.App.GetMoneyWatchAds_GridView", "cellTemplate": "Go_Panel/Go_GridView/Cell",
     "cellSize": [CELL_W, CELL_H], "cellsPerRow": 1, "paddingTop": 16, "paddingBottom": 16,
     "spacingY": 22, "spacingX": 0}], [
    node("Content", [{"type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                      "pivot": [0.5, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}]),
    cell,
])
balances = node("Go_Balances", [local(0, 470, 860, 220), sliced("InnerCard")], [
    node("Img_Coupon", [local(-330, 30, 110, 84), img(CW + "Coupon.png")]),
    label("Txt_GoldLabel", -130, 56, 260, 44, "我的红包券", 32, SOFT, bold=False, align=3),
    label("Txt_GoldNum", -130, 4, 260, 70, "0", 60, RED, align=3),
    node("Img_Cash", [local(90, 30, 100, 100), img(CW + "CashCoin.png")]),
    label("Txt_MoneyLabel", 270, 56, 240, 44, "现金余额(元)", 32, SOFT, bold=False, align=3),
    label("Txt_Money", 270, 4, 240, 70, "0", 60, RED, align=3),
    label("Txt_Rate", 0, -74, 800, 40, "10000红包券 = 1元，满额即可提现", 28, SOFT, bold=False),
])
watch_ads = window("GetMoneyWatchAdsWindow", [
    dim(),
    node("Go_Panel", [local(0, 20, 980, 1560), panel_view()], [
        node("Img_Panel", [stretch(), sliced("RedPanel")]),
        node("Img_Ribbon", [local(0, 770, 720, 170), img(CW + "TitleRibbon.png")]),
        label("Txt_Title", 0, 782, 480, 90, "红包提现", 62, "#8A3A00"),
        balances, grid,
        label("Txt_Tip", 0, -700, 860, 50, "观看视频可获得更多红包券", 34, "#FFE9C0", bold=False),
        close_button(440, 720, False),
    ]),
], ["Btn_Close", "Go_GridView", "Go_Panel", "Txt_GoldNum", "Txt_Money"])

# ---- bind windows -------------------------------------------------------------------------------
def card(title, height, children):
    return node("Go_Panel", [local(0, 40, 900, height), panel_view()], [
        node("Img_Panel", [stretch(), sliced("RedPanel")]),
        node("Img_Ribbon", [local(0, height / 2 - 10, 720, 170), img(CW + "TitleRibbon.png")]),
        label("Txt_Title", 0, height / 2 + 2, 480, 90, title, 58, "#8A3A00"),
    ] + children + [close_button(400, height / 2 - 70, True)])

bind_wechat = window("GetMoneyBindWeChatWindow", [dim(), card("绑定微信", 1000, [
    node("Img_Badge", [local(0, 220, 260, 260), img(CW + "BadgeWallet.png")]),
    node("Go_Text", [local(0, -40, 780, 220), sliced("InnerCard")], [
        label("Txt_Desc", 0, 30, 720, 100, "提现金额将转入您的微信钱包\n请先绑定微信账号", 38, INK, wrap=True),
        label("Txt_Safe", 0, -66, 720, 44, "仅用于提现到账，保护您的账户安全", 28, SOFT, bold=False),
    ]),
    button("Btn_BindWechat", 0, -300, 560, 130, "ButtonGreen", "一键绑定微信", 50),
])], ["Btn_BindWechat", "Btn_Close", "Go_Panel"])

def field(name, y, label_text, hint, limit, content_type):
    base = "Go_Panel/Go_Form/" + name
    return [
        label("Txt_" + name[6:] + "Label", 0, y + 80, 700, 46, label_text, 34, INK, align=3),
        node(name, [local(0, y, 720, 110), img(YA + "InputFrame.png", kind=1, raycast=True),
                    {"type": "Engine.InputField", "transition": 1, "characterLimit": limit,
                     "contentType": content_type, "lineType": 0,
                     "textComponent": base + "/Txt_Text", "placeholder": base + "/Txt_Placeholder"}], [
            node("Txt_Placeholder", [local(0, 0, 660, 70), txt(hint, 36, "#C9A99A", align=3, bold=False, rich=False)]),
            node("Txt_Text", [local(0, 0, 660, 70), txt("", 40, INK, align=3, bold=False, rich=False)]),
        ]),
    ]

bind_id = window("GetMoneyBindIDWindow", [dim(), card("实名认证", 1180, [
    node("Img_Badge", [local(0, 330, 200, 200), img(CW + "BadgeIdCard.png")]),
    node("Go_Form", [local(0, -30, 800, 470), sliced("InnerCard")],
         field("Input_Name", 130, "真实姓名", "请输入您的真实姓名", 20, 0)
         + field("Input_ID", -80, "身份证号", "请输入18位身份证号码", 18, 4) + [
        label("Txt_Safe", 0, -190, 740, 40, "根据相关规定，提现需完成实名认证", 28, SOFT, bold=False),
    ]),
    button("Btn_Check", 0, -400, 560, 130, "ButtonGold", "提交认证", 50, "#8A3A00"),
])], ["Btn_Check", "Btn_Close", "Go_Panel", "Input_ID", "Input_Name"])

# ---- success ------------------------------------------------------------------------------------
success = window("GetMoneySuccessWindow", [
    dim("Btn_Back", button=True),
    node("Go_Panel", [local(0, 40, 900, 1060), panel_view()], [
        node("Img_Rays", [local(0, 330, 820, 820), img(CW + "GoldRays.png")]),
        node("Img_Panel", [local(0, -60, 900, 940), sliced("RedPanel")]),
        node("Img_Badge", [local(0, 380, 300, 300), img(CW + "BadgeSuccess.png")]),
        label("Txt_Title", 0, 170, 700, 90, "提现成功", 68, GOLD),
        node("Go_Amount", [local(0, -20, 720, 230), sliced("InnerCard")], [
            label("Txt_Cash", 0, 20, 680, 150, "￥0", 120, RED),
            label("Txt_Arrive", 0, -78, 680, 44, "已提交至微信钱包，请注意查收", 30, SOFT, bold=False),
        ]),
        button("Btn_Sure", 0, -300, 520, 130, "ButtonGold", "开心收下", 52, "#8A3A00"),
        close_button(400, 360, False),
    ]),
], ["Btn_Back", "Btn_Close", "Btn_Sure", "Go_Panel", "Txt_Cash"])

root = sys.argv[1] if len(sys.argv) > 1 else "content"
for tree in (take_it, watch_ads, bind_wechat, bind_id, success):
    out = os.path.join(root, UI, tree["name"])
    os.makedirs(out, exist_ok=True)
    save(tree, os.path.join(out, tree["name"] + ".prefab"))
