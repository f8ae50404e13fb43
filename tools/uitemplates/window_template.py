# Helpers that write window templates (.prefab JSON node trees) from short Python: rectangles,
# images, texts, buttons, nodes, and the paths of named nodes for a window's object list.
import json
MW = "Assets/Res/AssetBundle/FolderBundle/UI/MainWindow/"
def rt(x=0, y=0, w=100, h=100, amin=(0,1), amax=(0,1), pivot=(0.5,0.5)):
    return {"type": "Engine.RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": [x, y], "sizeDelta": [w, h]}
def stretch():
    return {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
def img(sprite=None, color="#FFFFFF", raycast=False, kind=None, **kw):
    c = {"type": "Engine.Image", "color": color, "raycastTarget": raycast}
    if sprite: c["sprite"] = sprite if sprite.startswith("Assets/") else MW + sprite + ".png"
    if kind is not None: c["imageType"] = kind
    c.update(kw)
    return c
def txt(text, size, color="#FFFFFF", align=4, bold=True, rich=True):
    return {"type": "Engine.Text", "text": text, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False, "horizontalOverflow": 1, "verticalOverflow": 1,
            "fontStyle": 1 if bold else 0, "supportRichText": rich}
def btn():
    return {"type": "Engine.Button", "transition": 1}
def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n
def paths(tree):
    out = {}
    def walk(n, prefix):
        for ch in n.get("children", []):
            p = prefix + ch["name"]
            out[ch["name"]] = p
            walk(ch, p + "/")
    walk(tree, "")
    return out
def save(tree, path):
    with open(path, "w") as f:
        json.dump(tree, f, ensure_ascii=False, indent=2)
        f.write("\n")
