# Writes the more-games window: a dimmed screen and a white panel with a violet head, over a
# scrolling list of promoted games; each row card has the game's icon in a frame, its name, a line
# about it and a green download button. The row is the grid's cell template.
#   python3 tools/uitemplates/promotion_window.py content/Assets/Res/AssetBundle/FolderBundle/UI/PromotionAppsWindow/PromotionAppsWindow.prefab
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
PC = "Assets/Res/AssetBundle/FolderBundle/UI/PopupCommon/"
PR = "Assets/Res/AssetBundle/FolderBundle/UI/PromotionAppsWindow/"
PURPLE, INK, SOFT = "#7B5CFF", "#4A2A8A", "#8A78C0"
W, H = 960, 1300
CW, CH = 860, 220
def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))
def rr(color, raycast=False):
    return img(PC + "RoundRect.png", color=color, kind=1, raycast=raycast)
cell = node("Cell", [rt(0, 0, CW, CH, (0, 1), (0, 1))], [
    node("Img_Row", [stretch(), img(PR + "RowCard.png")]),
    node("Img_Icon", [local(-320, 0, 150, 150), img(PR + "IconPlaceholder.png")]),
    node("Img_IconFrame", [local(-320, 0, 164, 164), img(PR + "IconFrame.png")]),
    node("Txt_GameName", [rt(-10, 30, 400, 64, (0.5, 0.5), (0.5, 0.5)), txt("", 44, INK, align=3)]),
    node("Txt_Description", [rt(-10, -30, 400, 90, (0.5, 0.5), (0.5, 0.5)),
                             dict(txt("", 30, SOFT, align=3, bold=False), horizontalOverflow=0)]),
    node("Btn_Download", [local(305, 0, 190, 96), img(MW + "ButtonGreen.png", kind=1, raycast=True), btn()],
         [node("Txt_Download", [stretch(), txt("下载", 40)])]),
], active=False)
grid = node("Go_GridView", [local(0, -70, W - 60, H - 300), img(color="#FFFFFF01", raycast=True),
                            {"type": "Engine.Mask", "showMaskGraphic": False},
                            {"type": "Engine.ScrollRect", "content": "Go_Panel/Go_GridView/Content",
                             "viewport": "Go_Panel/Go_GridView", "horizontal": False, "vertical": True}], [
    node("Content", [rt(0, 0, 0, 0, (0, 1), (1, 1), (0.5, 1))]),
    cell,
])
panel = node("Go_Panel", [local(0, 0, W, H), {"type": "Engine.CanvasGroup"},
                          {"type": "Engine.UIView", "showDuration": 0.25, "hideDuration": 0.2,
                           "startScale": [0.85, 0.85, 1]}], [
    node("Img_Shadow", [local(0, -14, W + 60, H + 60), img(PC + "SoftShadow.png", color="#1A0A4080", kind=1)]),
    node("Img_Bg", [stretch(), rr("#FFFFFF")]),
    node("Img_Head", [local(0, H / 2 - 70, W, 140), rr(PURPLE)]),
    node("Img_HeadLine", [local(0, H / 2 - 118, W, 44), img(color=PURPLE)]),
    node("Txt_Title", [local(0, H / 2 - 62, W - 240, 90), txt("更多好玩游戏", 58)]),
    node("Txt_Sub", [local(0, H / 2 - 186, W - 120, 56), txt("精选小游戏，下载就能玩", 34, SOFT, bold=False)]),
    grid,
    node("Btn_close", [local(W / 2 - 74, H / 2 - 66, 96, 96), img(MW + "ButtonRound.png", color="#FFFFFF", kind=1, raycast=True), btn()],
         [node("Txt_X", [stretch(), txt("×", 64, PURPLE)])]),
])
window = {"name": "PromotionAppsWindow", "components": [stretch(), {"type": "Engine.CanvasGroup"}],
          "children": [node("Img_Dim", [stretch(), img(color="#1A1230A6", raycast=True)]), panel]}
p = paths(window)
cellpath = p["Cell"]
cell["components"].append({"type": "View.Promotion.PromotionAppsWindowCell",
    "_imgIcon": p["Img_Icon"], "_txtGameName": p["Txt_GameName"],
    "_txtDescription": p["Txt_Description"], "_btnDownload": p["Btn_Download"]})
grid["components"].append({"type": "View.Promotion.PromotionAppsWindowScrollView",
    "cellTemplate": cellpath, "cellSize": [CW, CH], "cellsPerRow": 1,
    "paddingTop": 16, "paddingBottom": 24, "spacingY": 18, "spacingX": 0})
window["components"].append({"type": "Pellimorne.App.PromotionAppsWindow", "m_UIType": 4,
    "cameraKey": "", "m_PosZ": 0, "m_objectList": [p[n] for n in ["Btn_close", "Go_GridView"]]})
save(window, sys.argv[1])
