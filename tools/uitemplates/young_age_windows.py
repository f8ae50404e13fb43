# Writes the anti-addiction windows' templates: the notice window (refusal of a minor, time notice,
# continue notice) and the real-name window (explanation, name and identity-number form, result
# panels). Their pictures come from artgen (YoungAge/) and the shared popup pieces.
#   python3 tools/uitemplates/young_age_windows.py content
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
PC = "Assets/Res/AssetBundle/FolderBundle/UI/PopupCommon/"
YA = "Assets/Res/AssetBundle/FolderBundle/UI/YoungAge/"
UI = "Assets/Res/AssetBundle/FolderBundle/UI/"
INK = "#4A2A8A"
SOFT = "#8A78C0"
HEAD = "#7B5CFF"

def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))

def card_view():
    return {"type": "Engine.UIView", "showDuration": 0.25, "hideDuration": 0.2,
            "startScale": [0.85, 0.85, 1]}

def card_frame(w, h, title):
    return [
        node("Img_Shadow", [local(0, -14, w + 60, h + 60), img(PC + "SoftShadow.png", color="#1A0A4080", kind=1)]),
        node("Img_Bg", [stretch(), img(PC + "RoundRect.png", color="#FFFFFF", kind=1)]),
        node("Img_Head", [local(0, h / 2 - 60, w, 120), img(YA + "HeaderBand.png", kind=1)]),
        node("Txt_Title", [local(0, h / 2 - 60, w - 200, 80), txt(title, 54)]),
    ]

# Buttons keep the sprite's height (130): its nine-slice border leaves no middle row to stretch.
def button(name, x, y, w, h, sprite, label, size=50):
    return node(name, [local(x, y, w, h), img(MW + sprite + ".png", kind=1, raycast=True), btn()],
                [node("Txt_" + name[4:], [stretch(), txt(label, size)])])

def body(name, y, text, size=38, color=INK, w=760, h=200, bold=False):
    t = txt(text, size, color, bold=bold)
    t["horizontalOverflow"] = 0  # wrap within the card
    return node(name, [local(0, y, w, h), t])

def window(name, cls, card, objects):
    tree = {"name": name, "components": [stretch(), {"type": "Engine.CanvasGroup"}],
            "children": [node("Img_Dim", [stretch(), img(color="#1A1230B8", raycast=True)]), card]}
    p = paths(tree)
    tree["components"].append({"type": "Pellimorne.App." + cls, "m_UIType": 4, "cameraKey": "",
                               "m_PosZ": 0, "m_objectList": [p[n] for n in objects]})
    return tree

# The notice window: three panels on one card, one shown at a time.
W, H = 900, 900
notice_card = node("Go_Card", [local(0, 40, W, H), card_view()], card_frame(W, H, "健康游戏提示") + [
    node("Go_Age16Limit", [stretch()], [
        node("Img_Icon", [local(0, 180, 240, 240), img(YA + "BadgeShield.png")]),
        body("Txt_16Title", 10, "当前为可游戏时段", 52, "#19A640", h=80, bold=True),
        body("Txt_16Desc", -120, "本游戏在周五、周六、周日 21:00 前开放，\n请合理安排游戏时间，注意劳逸结合。", 36, SOFT, h=160),
        button("Btn_Age16LimitOk", 0, -320, 620, 130, "ButtonGreen", "进入游戏", 54),
    ]),
    node("Go_Age8Limit", [stretch()], [
        node("Img_Icon", [local(0, 180, 240, 240), img(YA + "BadgeAge.png")]),
        body("Txt_8Title", 10, "暂时无法进入游戏", 52, "#E0464E", h=80, bold=True),
        body("Txt_8Desc", -120, "根据国家相关法律规定，未满18周岁的用户限制进入游戏。", 38, INK, h=160),
        button("Btn_Age8LimitOk", 0, -320, 620, 130, "ButtonRed", "退出游戏", 54),
    ]),
    node("Go_TimeLimitPanel", [stretch()], [
        node("Img_Icon", [local(0, 180, 240, 240), img(YA + "BadgeClock.png")]),
        body("Txt_TimeTitle", 10, "当前不在游戏时段", 52, "#FF7A1A", h=80, bold=True),
        body("Txt_TimeDesc", -120, "本游戏仅在周五、周六、周日 21:00 前开放，\n请在开放时段再来，期待与您相见！", 36, SOFT, h=160),
        button("Btn_timeLimitOk", 0, -320, 620, 130, "ButtonOrange", "退出游戏", 54),
    ]),
])
notice = window("YoungAgeLimitWindow", "YoungAgeLimitWindow", notice_card,
                ["Btn_Age16LimitOk", "Btn_Age8LimitOk", "Btn_timeLimitOk", "Go_Age16Limit", "Go_Card",
                 "Go_Age8Limit", "Go_TimeLimitPanel", "Txt_8Desc"])

# The real-name window.
BW, BH = 920, 1080
def field(name, y, label, hint, limit, content_type):
    base = "Go_Card/Go_RealNameInput/" + name
    return [
        node("Txt_" + name[6:] + "Label", [local(0, y + 92, 760, 50), txt(label, 36, INK, align=3)]),
        node(name, [local(0, y, 780, 120), img(YA + "InputFrame.png", kind=1, raycast=True),
                    {"type": "Engine.InputField", "transition": 1, "characterLimit": limit,
                     "contentType": content_type, "lineType": 0,
                     "textComponent": base + "/Txt_Text", "placeholder": base + "/Txt_Placeholder"}], [
            node("Txt_Placeholder", [local(0, 0, 700, 80), txt(hint, 38, "#B4A8D8", align=3, bold=False, rich=False)]),
            node("Txt_Text", [local(0, 0, 700, 80), txt("", 42, INK, align=3, bold=False, rich=False)]),
        ]),
    ]

def result_panel(name, icon, title, color, desc_name, desc, button_node):
    return node(name, [stretch()], [
        node("Img_Cover", [stretch(), img(PC + "RoundRect.png", color="#FFFFFF", kind=1, raycast=True)]),
        node("Img_Head", [local(0, BH / 2 - 60, BW, 120), img(YA + "HeaderBand.png", kind=1)]),
        node("Txt_Title", [local(0, BH / 2 - 60, BW - 200, 80), txt("实名认证", 54)]),
        node("Img_Icon", [local(0, 220, 240, 240), img(YA + icon)]),
        body("Txt_" + name[3:] + "Title", 40, title, 54, color, h=90, bold=True),
        body(desc_name, -90, desc, 36, SOFT, h=150),
        button_node,
    ], active=False)

bind_card = node("Go_Card", [local(0, 40, BW, BH), card_view()], card_frame(BW, BH, "实名认证") + [
    node("Go_RealNameNotice", [stretch()], [
        node("Img_Icon", [local(0, 240, 260, 260), img(YA + "BadgeIdCard.png")]),
        body("Txt_NoticeTitle", 50, "请完成实名认证", 52, INK, h=80, bold=True),
        body("Txt_NoticeDesc", -110, "根据国家关于防止未成年人沉迷网络游戏的规定，\n游戏用户需使用有效身份证件进行实名认证。\n您提交的信息仅用于实名认证，我们将严格保护。", 34, SOFT, w=820, h=200),
        button("Btn_OpenNameInput", 0, -380, 620, 130, "ButtonGreen", "立即认证", 54),
    ]),
    node("Go_RealNameInput", [stretch()], field("Input_Name", 220, "真实姓名", "请输入您的真实姓名", 20, 0)
         + field("Input_ID", -40, "身份证号", "请输入18位身份证号码", 18, 4) + [
        body("Txt_InputHint", -190, "信息仅用于实名认证，不会用于其他用途", 30, SOFT, h=60),
        button("Btn_Check", 0, -380, 620, 130, "ButtonGreen", "提交认证", 54),
    ], active=False),
    node("Btn_Close", [local(BW / 2 - 70, BH / 2 - 60, 96, 96), img(YA + "CloseButton.png", raycast=True), btn()]),
    node("Go_NotInput", [local(0, -190, 720, 84), img(PC + "RoundRect.png", color="#2A1E4CE0", kind=1)], [
        node("Txt_NotInput", [stretch(), txt("请填写完整的姓名和身份证号", 36)])], active=False),
    result_panel("Go_RightResult", "BadgeShield.png", "认证成功", "#19A640", "Txt_RightDesc",
                 "感谢您的配合，祝您游戏愉快！",
                 button("Btn_CheckDone", 0, -380, 620, 130, "ButtonGreen", "确定", 54)),
    result_panel("Go_WrongResult", "BadgeWarn.png", "认证失败", "#E0464E", "Txt_WrongDesc",
                 "身份证号码格式不正确，请核对后重新输入",
                 button("Btn_WrongBack", 0, -380, 620, 130, "ButtonOrange", "返回修改", 54)),
])
bind = window("YoungAgeLimitBindIDCardWindow", "YoungAgeLimitBindIDCardWindow", bind_card,
              ["Btn_Close", "Btn_Check", "Btn_CheckDone", "Btn_OpenNameInput", "Btn_WrongBack",
               "Go_Card", "Go_NotInput", "Go_RealNameInput", "Go_RealNameNotice", "Go_RightResult",
               "Go_WrongResult", "Input_ID", "Input_Name", "Txt_WrongDesc"])

root = sys.argv[1] if len(sys.argv) > 1 else "content"
for tree in (notice, bind):
    save(tree, os.path.join(root, UI, tree["name"], tree["name"] + ".prefab"))
