# Writes the main window's template: top bar (avatar, name and balance, level badge, withdrawal),
# score card with the target progress bar, the cash buttons row, the prop buttons and the badges.
#   python3 tools/uitemplates/main_window.py content/Assets/Res/AssetBundle/FolderBundle/UI/MainWindow/MainWindow.prefab
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
PURPLE = "#5A39D9"
def top(x, y, w, h, pivot=(0.5, 0.5)):
    return rt(x, -y, w, h, (0, 1), (0, 1), pivot)
def bottom(x, y, w, h):
    return rt(x, y, w, h, (0, 0), (0, 0))
def local(x, y, w, h, amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return rt(x, y, w, h, amin, amax)

def icon_button(name, x, y, sprite, label, extra=None, active=True):
    kids = [node("Img_Label", [local(0, -60, 140, 34), img("BalancePill", kind=1, color="#FFFFFF")],
                 [node("Txt_Label", [stretch(), txt(label, 24)])])]
    kids += extra or []
    return node(name, [top(x, y, 96, 96), img(sprite, raycast=True), btn()], kids, active)

def prop_button(name, x, sprite, count_name):
    return node(name, [bottom(x, 92, 124, 124), img(sprite, raycast=True), btn()], [
        node("Img_Count", [local(44, 44, 64, 48), img("CountBadge")],
             [node(count_name, [stretch(), txt("0", 26)])])], active=False)

slider = node("Slider_JingDu", [local(-50, -44, 720, 36), {
    "type": "Engine.Slider", "fillRect": "Go_Card/Slider_JingDu/Fill Area/Img_JingDu",
    "minValue": 0, "maxValue": 1, "value": 0, "interactable": False, "transition": 0}], [
    node("Background", [stretch(), img("ProgressTrack", kind=1)]),
    node("Fill Area", [stretch()], [
        node("Img_JingDu", [stretch(), img("ProgressFill", imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)])]),
])

card = node("Go_Card", [top(540, 524, 1000, 196), img("Plate", kind=1)], [
    node("Txt_ScoreLabel", [local(0, 76, 400, 32), txt("本关得分", 24, "#9A86E0")]),
    node("Img_ZongJiFenStar", [local(-110, 18, 62, 62), img("Star")]),
    node("Txt_ZongJiFen", [local(30, 18, 360, 84), txt("0", 74, PURPLE)]),
    slider,
    node("Go_JingduEffect", [local(380, -44, 130, 130), img("Assets/Res/AssetBundle/FolderBundle/Effects/rays.png", color="#FFD54AAA")]),
    node("Txt_JingDu", [local(380, -44, 150, 60), txt("0%", 40, "#FF7A1A")]),
    node("Txt_TargetTip", [local(0, -78, 900, 32), txt("目标达成！清空方块进入下一关", 26, "#19A640")], active=False),
    node("Img_Process", [local(0, 0, 10, 10), img(color="#FFFFFF00")], active=False),
])

topbar = node("Go_top", [top(540, 16, 1048, 220, (0.5, 1)), img("TopBar", kind=1)], [
    node("Btn_Head", [local(-430, 0, 150, 150, (0.5, 0.5), (0.5, 0.5)), img("Avatar", raycast=True), btn()]),
    node("Go_User", [local(-230, 0, 240, 150)], [
        node("Txt_UserName", [local(0, 34, 240, 50), txt("", 36, align=3)]),
        node("Img_Balance", [local(0, -34, 240, 64), img("BalancePill", kind=1)], [
            node("Img_Coupon", [local(-92, 0, 56, 56), img("Coin")]),
            node("Txt_AccountMoney", [local(26, 0, 160, 50), txt("0元", 32, "#FFE873", align=3)]),
        ]),
    ], active=False),
    node("Img_Level", [local(40, 0, 260, 96), img("LevelBadge", kind=1)], [
        node("Txt_GuanqiaNumber", [stretch(), txt("关卡1", 50)]),
        node("Btn_star", [stretch(), img(color="#FFFFFF00", raycast=True), btn()]),
    ]),
    node("Btn_more", [local(252, 0, 96, 96), img("IconMore", raycast=True), btn()], active=False),
    node("Btn_rank", [local(252, 0, 96, 96), img("IconMore", raycast=True), btn()], active=False),
])

cash_row_y = 668
xs = [100, 276, 452, 628, 804, 980]
cash = node("Go_MainWindowCash", [stretch(), {"type": "Engine.CanvasGroup"}], [
    node("Btn_OpenTiXian", [top(930, 126, 200, 104), img("ButtonOrange", kind=1, raycast=True), btn()], [
        node("Txt_TiXian", [stretch(), txt("提现", 44)])]),
    # The broadcast banner lays its strip out on its own canvas, 330 units below the screen top.
    node("root", [stretch()]),
    icon_button("Btn_BaoJiHongBao", xs[0], cash_row_y, "IconCrit", "暴击红包"),
    icon_button("Btn_ChuXuGuan", xs[1], cash_row_y, "IconPiggy", "存钱罐", [
        node("Go_DiplayGoldFrame", [local(0, 50, 110, 36), img("BalancePill", kind=1, color="#FF7A1A")], [
            node("Txt_DisplayGold", [stretch(), txt("", 26)])], active=False),
        node("Img_Coin", [local(40, 40, 10, 10), img(color="#FFFFFF00")]),
    ]),
    icon_button("Btn_DaiLingQu", xs[2], cash_row_y, "IconClock", "待领取", [
        node("Go_Timer", [local(0, 0, 100, 100)], [
            node("Txt_CountTimer", [local(0, 48, 140, 36), txt("", 26, "#FFFFFF")])]),
        node("Img_CanClickRed", [local(40, 40, 34, 34), img("RedDot")]),
    ]),
    icon_button("Btn_MeiRiLingQian", xs[3], cash_row_y, "IconCalendar", "每日领钱"),
    icon_button("Btn_FenXiang", xs[4], cash_row_y, "IconGift", "分红"),
    icon_button("Btn_FenHongJinDu", xs[4], cash_row_y, "IconGift", "分红进度", active=False),
], active=False)

window = {
    "name": "MainWindow",
    "components": [
        stretch(),
        {"type": "Engine.CanvasGroup"},
        {"type": "Engine.UIView", "showDuration": 0.25, "hideDuration": 0.2, "fade": True},
    ],
    "children": [
        topbar, card, cash,
        icon_button("Btn_YoungAge", xs[5], cash_row_y, "IconIdCard", "实名认证", active=False),
        prop_button("Btn_Refresh", 204, "IconRefresh", "Txt_RefreshCount"),
        prop_button("Btn_RemevoBlock", 428, "IconHammer", "Txt_RemoveBlockCount"),
        prop_button("Btn_ReplaceBlock", 652, "IconSwap", "Txt_ReplaceBlockCount"),
        prop_button("Btn_Suipian", 876, "IconPuzzle", "Txt_SuiPianCount"),
        node("Img_Complete", [top(540, 1160, 220, 220), img("CompleteBadge", color="#FFFFFF00")]),
        node("Img_LevelComplete", [top(540, 1180, 720, 360), img("LevelComplete", color="#FFFFFF00")]),
        node("Txt_Money", [top(540, 900, 10, 10), txt("", 20)], active=False),
        node("Txt_PropTip", [top(540, 1700, 900, 50), txt("", 30)], active=False),
        node("Txt_Test1", [top(100, 1880, 100, 40), txt("", 24)], active=False),
        node("Txt_Test2", [top(220, 1880, 100, 40), txt("", 24)], active=False),
    ],
}
# Badges start shrunk to nothing.
for n in window["children"]:
    if n["name"] in ("Img_Complete", "Img_LevelComplete"):
        n["components"][0]["localScale"] = [0, 0, 1]

p = paths(window)
listed = ["Btn_BaoJiHongBao", "Btn_ChuXuGuan", "Btn_DaiLingQu", "Btn_FenHongJinDu", "Btn_FenXiang",
          "Btn_Head", "Btn_MeiRiLingQian", "Btn_more", "Btn_OpenTiXian", "Btn_rank", "Btn_Refresh",
          "Btn_RemevoBlock", "Btn_ReplaceBlock", "Btn_Suipian", "Btn_star", "Btn_YoungAge",
          "Go_DiplayGoldFrame", "Go_JingduEffect", "Go_MainWindowCash", "Go_User", "Go_Timer", "Go_top",
          "Img_CanClickRed", "Img_JingDu", "Img_Complete", "Img_LevelComplete", "Img_Process",
          "Img_ZongJiFenStar", "Slider_JingDu", "Txt_AccountMoney", "Txt_CountTimer", "Txt_DisplayGold",
          "Txt_GuanqiaNumber", "Txt_JingDu", "Txt_Money", "Txt_PropTip", "Txt_RefreshCount",
          "Txt_RemoveBlockCount", "Txt_ReplaceBlockCount", "Txt_SuiPianCount", "Txt_TargetTip",
          "Txt_UserName", "Txt_ZongJiFen", "root"]
window["components"].append({
    "type": "Pellimorne.App.MainWindow",
    "m_UIType": 1, "cameraKey": "", "m_PosZ": 0,
    "m_objectList": [p[n] for n in listed],
    "Coupon": p["Img_Coupon"], "Coin": p["Img_Coin"],
    "completeImg": p["Img_Complete"], "levelCompleteImg": p["Img_LevelComplete"],
    "test1": p["Txt_Test1"], "test2": p["Txt_Test2"],
})
save(window, sys.argv[1])
