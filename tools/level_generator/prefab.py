"""Small builders for the game's JSON prefab format, shared by the generators."""
import json
import os

GROUND_LAYER = "Terrain Static"
MAT = "Assets/MyGame/Materials/"


def r(v, nd=3):
    """Rounds numbers (and lists of them) so output is stable and readable."""
    if isinstance(v, (list, tuple)):
        return [r(x, nd) for x in v]
    x = round(float(v), nd)
    if x == int(x):
        return int(x)
    return x


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None,
         active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is False:
        o["active"] = False
    t = {}
    if pos is not None and any(abs(c) > 1e-9 for c in pos):
        t["position"] = r(pos)
    if rot is not None and any(abs(c) > 1e-9 for c in rot):
        t["rotation"] = r(rot)
    if scale is not None and any(abs(c - 1) > 1e-9 for c in scale):
        t["scale"] = r(scale)
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(shape, material=None, color=None, cast=True, **dims):
    """MeshFilter + MeshRenderer for a primitive; dims are the MeshFilter's fields."""
    mf = {"type": "MeshFilter", "mesh": shape}
    for k, v in dims.items():
        mf[k] = r(v) if not isinstance(v, int) else v
    mr = {"type": "MeshRenderer"}
    if material is not None:
        mr["material"] = material if isinstance(material, dict) else MAT + material + ".mat"
    if color is not None:
        mr["color"] = color
    if not cast:
        mr["castShadows"] = False
    return [mf, mr]


def box_collider(size, center=None, trigger=False, friction=None):
    c = {"type": "BoxCollider", "size": r(size)}
    if center is not None and any(abs(x) > 1e-9 for x in center):
        c["center"] = r(center)
    if trigger:
        c["isTrigger"] = True
    if friction is not None:
        c["material"] = {"friction": friction, "bounciness": 0}
    return c


def sphere_collider(radius, center=None, trigger=False):
    c = {"type": "SphereCollider", "radius": r(radius)}
    if center is not None:
        c["center"] = r(center)
    if trigger:
        c["isTrigger"] = True
    return c


def kinematic_body(interpolate=False, mass=None):
    b = {"type": "Rigidbody", "isKinematic": True, "useGravity": False}
    if mass is not None:
        b["mass"] = mass
    if interpolate:
        b["interpolation"] = "Interpolate"
    return b


def ground_box(name, center, size, material="Ground", rot=None, tag=None, extra=None):
    """A static walkable block: collider and look share the object's origin (the block's centre)."""
    comps = [box_collider(size)] + mesh("box", material, size=size)
    if extra:
        comps += extra
    return node(name, pos=center, rot=rot, comps=comps, layer=GROUND_LAYER, tag=tag)


def write(root_dir, key, obj):
    path = os.path.join(root_dir, key)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(obj, indent=1, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def repo_assets():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "assets"))
