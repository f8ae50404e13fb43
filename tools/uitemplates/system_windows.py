# Writes the templates of the privacy-consent, agreement, web, app-update and scene-loading windows
# into the content folder (the pictures come from tools/artgen and the splash and popup art):
#   python3 tools/uitemplates/system_windows.py content
import copy, json, os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
UI = "Assets/Res/AssetBundle/FolderBundle/UI/"
PC = UI + "PopupCommon/"
SP = UI + "Splash/"
out = sys.argv[1] if len(sys.argv) > 1 else "content"

def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))
def top(x, y, w, h, pivot=(0.5, 1)):
    return rt(x, y, w, h, (0.5, 1), (0.5, 1), pivot)
def title(y, text):
    return node("Txt_Title", [top(0, y, 820, 90, (0.5, 0.5)), txt(text, 52)])
def view():
    return {"type": "Engine.UIView", "showDuration": 0.25, "hideDuration": 0.2, "startScale": [0.85, 0.85, 1]}
def button(name, x, y, w, h, picture, label, size, color="#FFFFFF"):
    return node(name, [local(x, y, w, h), img(picture, kind=1, raycast=True) if picture else
                       img(color="#FFFFFF00", raycast=True), btn()],
                [node("Txt_" + name[4:], [stretch(), txt(label, size, color)])])
def wrapped(text, size, color, align=0):
    t = txt(text, size, color, align=align, bold=False)
    t["horizontalOverflow"] = 0
    return t
def link(name, x, y, label):
    return node(name, [local(x, y, 300, 70), img(color="#FFFFFF00", raycast=True), btn()],
                [node("Txt_" + name[4:], [stretch(), txt(label, 38, "#7B5CFF")])])
def panel(h, children, y=0, name="Go_Panel", extra=None):
    comps = [local(0, y, 900, h)] + ([view()] if extra is None else extra)
    return node(name, comps, [
        node("Img_Shadow", [local(0, -14, 960, h + 60), img(PC + "SoftShadow.png", color="#1A0A4080", kind=1)]),
        node("Img_Face", [stretch(), img(PC + "RoundRect.png", color="#FFFFFF", kind=1)]),
        node("Img_Head", [top(0, 0, 900, 130), img(PC + "RoundRect.png", color="#7B5CFF", kind=1)]),
    ] + children)
def window(name, cls, ui_type, children, names, extra=None):
    w = {"name": name, "components": [stretch(), {"type": "Engine.CanvasGroup"}], "children": children}
    p = paths(w)
    comp = {"type": "Pellimorne.App." + cls, "m_UIType": ui_type, "cameraKey": "", "m_PosZ": 0,
            "m_objectList": [p[n] for n in names]}
    if extra: comp.update(extra)
    w["components"].append(comp)
    return w
def write(name, tree):
    folder = os.path.join(out, UI, name)
    os.makedirs(folder, exist_ok=True)
    save(tree, os.path.join(folder, name + ".prefab"))

dim = lambda: node("Img_Dim", [stretch(), img(color="#1A1230B3", raycast=True)])

# Privacy consent: the one place the player agrees; links to both agreements.
privacy = panel(1120, [
    title(-65, "用户协议与隐私政策"),
    node("Img_Star", [local(0, 330, 170, 170), img(UI + "MainWindow/Star.png")]),
    node("Txt_Body", [local(0, 60, 780, 360), wrapped(
        "欢迎来到方块消消乐！\n我们非常重视您的个人信息与隐私保护。\n请您在使用前仔细阅读"
        "《用户协议》与\n《隐私政策》，了解我们如何收集、使用\n和保护您的信息。"
        "点击“同意并继续”\n即表示您已阅读并同意全部条款。", 38, "#4A2A8A", align=4)]),
    link("Btn_userXieyi", -170, -170, "《用户协议》"),
    link("Btn_privacyXieyi", 170, -170, "《隐私政策》"),
    button("Btn_Agree", 0, -310, 600, 130, UI + "MainWindow/ButtonGreen.png", "同意并继续", 50),
    button("Btn_DisAgree", 0, -445, 400, 80, None, "不同意", 38, "#9A8CC0"),
])
write("UserPrivacyAgreeWindow", window("UserPrivacyAgreeWindow", "UserPrivacyAgreeWindow", 4,
      [dim(), privacy], ["Btn_Agree", "Btn_DisAgree", "Btn_privacyXieyi", "Btn_userXieyi"]))

# A page frame: header with the page's title and a close button over the page area.
def page(name, with_bg):
    kids = [
        node("Img_Page", [stretch(), img(color="#F4F0FF", raycast=True)]),
        node("Img_Header", [rt(0, 0, 0, 200, (0, 1), (1, 1), (0.5, 1)), img(color="#7B5CFF")]),
        node("Txt_title", [rt(0, -120, 760, 90, (0.5, 1), (0.5, 1)), txt("", 50)]),
        node("Btn_close", [rt(90, -120, 120, 120, (0, 1), (0, 1)), img(UI + "MainWindow/ButtonRound.png", raycast=True), btn()],
             [node("Txt_close", [stretch(), txt("✕", 56, "#FFFFFF")])]),
        node("Txt_loading", [local(0, 0, 800, 80), txt("页面加载中…", 40, "#9A8CC0", bold=False)]),
    ]
    if with_bg:
        kids.insert(1, node("Img_bg", [rt(0, -100, -80, -380, (0, 0), (1, 1), (0.5, 0.5)),
                                       img(PC + "RoundRect.png", color="#FFFFFF", kind=1)]))
    return {"name": "Go_Panel", "components": [stretch(), view()], "children": kids}
xieyi = page("XieyiWindow", True)
write("XieyiWindow", window("XieyiWindow", "XieyiWindow", 4, [xieyi],
      ["Btn_close", "Img_bg", "Txt_title", "Go_Panel"]))
write("WebBroserWindow", window("WebBroserWindow", "WebBroserWindow", 4, [page("WebBroserWindow", False)],
      ["Btn_close", "Txt_title", "Go_Panel"]))

# The app-update prompt: a long panel with both buttons, or a short one when the update is forced.
def update_panel(name, h, y):
    # The node's own picture is the panel's shadow, so the two come and go together.
    return node(name, [local(0, y - 14, 960, h + 60), img(PC + "SoftShadow.png", color="#1A0A4080", kind=1)], [
        node("Img_Face", [local(0, 14, 900, h), img(PC + "RoundRect.png", color="#FFFFFF", kind=1)], [
            node("Img_Head", [top(0, 0, 900, 130), img(PC + "RoundRect.png", color="#7B5CFF", kind=1)])])])
upd = {"name": "Go_Panel", "components": [local(0, 0, 900, 1000), view()], "children": [
    update_panel("Img_LongPanel", 960, -20),
    update_panel("Img_ShortPanel", 820, 50),
    node("Txt_Title", [local(0, 395, 820, 90), txt("发现新版本", 52)]),
    node("Img_Gift", [local(0, 230, 180, 180), img(UI + "MainWindow/IconGift.png")]),
    node("Txt_Desc", [local(0, 20, 760, 220), wrapped("", 40, "#4A2A8A", align=4)]),
    button("Btn_Update", 0, -190, 600, 130, UI + "MainWindow/ButtonGreen.png", "立即更新", 50),
    button("Btn_NoUpdate", 0, -340, 420, 100, UI + "MainWindow/ButtonOrange.png", "暂不更新", 40),
]}
write("UpdateGameVersionWindow", window("UpdateGameVersionWindow", "UpdateGameVersionWindow", 4,
      [dim(), upd], ["Btn_NoUpdate", "Btn_Update", "Go_Panel", "Img_LongPanel", "Img_ShortPanel",
                     "Txt_Desc", "Txt_Title"]))

# The scene-loading window has the content-update window's nodes and look.
with open(os.path.join(out, UI, "CheckVersionWindow/CheckVersionWindow.prefab")) as f:
    loading = json.load(f)
loading["name"] = "SceneLoadingWindow"
for c in loading["components"]:
    if c["type"] == "Pellimorne.App.CheckVersionWindow":
        c["type"] = "Pellimorne.App.SceneLoadingWindow"
write("SceneLoadingWindow", loading)
